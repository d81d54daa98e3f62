// The style match dialog over a small match of its own: the right list following the left
// entry's match for each command, a link passing both selections (0 for none) to the match data,
// and the titles by kind.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MkDialog.h"
#include "app/MkStyleDialog.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/document/MkMmiData.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vdialogLabelItem.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "views/MkListView.h"
#include "views/MkMatchCommands.h"

namespace {

// Matches the numbers of the first list to those of the second, as a style match table matches
// element ids to style ids, and notes each link it is asked to make.
class NumberMatch : public MkMmiData {
 public:
  NumberMatch(MkIList* first, MkIList* second) : MkMmiData(first, second) {}
  void Rebuild() override {
    for (const auto& [from, to] : model) {
      const std::int32_t position = FirstList()->PositionOfNumber(from);
      const std::int32_t value = SecondList()->PositionOfNumber(to);
      if (position > 0) Assign(position, value > 0 ? value : kUnassigned);
    }
  }
  void AssignAndApply(std::int32_t position, std::int32_t value) override {
    links.emplace_back(position, value);
    MkMmiData::AssignAndApply(position, value);
  }
  std::map<std::int32_t, std::int32_t> model;
  std::vector<std::pair<std::int32_t, std::int32_t>> links;
};

class NoteTarget : public MkManager {
 public:
  NoteTarget() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

MkOwner<MkIList> StyleDialogList(std::initializer_list<std::pair<const char*, std::int32_t>> entries) {
  auto list = MkMake<MkIList>();
  for (const auto& [name, number] : entries) list->AddNameNumberObject(std::make_unique<std::string>(name), number, nullptr);
  return list;
}

class StyleDialogTest : public ::testing::Test {
 protected:
  StyleDialogTest() {
    elements = StyleDialogList({{"para", 1}, {"note", 2}, {"title", 3}});
    styles = StyleDialogList({{"plain", 10}, {"strong", 20}});
    match = MkMake<NumberMatch>(elements.get(), styles.get());
    match->model = {{1, 20}, {3, 10}};  // note has none
  }
  ~StyleDialogTest() override {
    dialog.reset();
    match.reset();
  }
  MkStyleDialog* Open(std::int32_t kind = MkMatchKind::kLocalStyles) {
    dialog = MkMake<MkStyleDialog>();
    dialog->Setup(nullptr, &target, elements.get(), styles.get(), match.get(), kind);
    return dialog.get();
  }
  std::int32_t Left() const { return dialog->GetLeftView()->SelectedEntry(); }
  std::int32_t Right() const { return dialog->GetRightView()->SelectedEntry(); }
  void Select(std::int32_t left, std::int32_t right) {
    dialog->GetLeftView()->SelectEntry(left);
    dialog->GetRightView()->SelectEntry(right);
  }
  std::string LabelText(const char* name) {
    auto* label = vcast<vdialogLabelItem>(dialog->GetDialog()->FindItem(vnameIntern(name)));
    return label ? label->GetTitle() : "(none)";
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkOwner<MkIList> elements;
  MkOwner<MkIList> styles;
  MkOwner<NumberMatch> match;
  NoteTarget target;
  MkOwner<MkStyleDialog> dialog;
};

TEST_F(StyleDialogTest, TheRightListFollowsTheLeftEntrysMatch) {
  const struct {
    std::int32_t command;
    std::int32_t left;
    std::int32_t rightBefore;
    std::int32_t rightAfter;
  } cases[] = {
      // A row picked on the left shows its match, or clears the right for none.
      {MkMatchCmd::kSmLeftPicked, 1, 0, 2},
      {MkMatchCmd::kSmLeftPicked, 3, 2, 1},
      {MkMatchCmd::kSmLeftPicked, 2, 1, 0},
      {MkMatchCmd::kSmLeftPicked, 0, 1, 0},
      // A refresh moves the right only to a match it does not show yet.
      {MkMatchCmd::kSmRefresh, 1, 1, 2},
      {MkMatchCmd::kSmRefresh, 1, 2, 2},
      {MkMatchCmd::kSmRefresh, 2, 1, 1},
      // Styles set or deleted: the right follows again.
      {MkMatchCmd::kStSetStyle, 3, 0, 1},
      {MkMatchCmd::kTtSetStyle, 2, 2, 0},
      {MkMatchCmd::kStDelete, 1, 0, 2},
      {MkMatchCmd::kTtDeleteStyle, 2, 1, 0},
      // A row picked on the right, and any other command, change nothing.
      {MkMatchCmd::kSmRightPicked, 1, 1, 1},
      {1999, 1, 0, 0},
  };
  Open();
  ASSERT_TRUE(dialog->GetLeftView() && dialog->GetRightView());
  for (const auto& c : cases) {
    Select(c.left, c.rightBefore);
    dialog->HandleCommand(c.command);
    EXPECT_EQ(Right(), c.rightAfter) << c.command << " left " << c.left;
    EXPECT_EQ(Left(), c.left) << c.command;
  }
  EXPECT_TRUE(match->links.empty());
}

TEST_F(StyleDialogTest, APickInTheLeftViewReachesTheDialog) {
  Open();
  MkListView* left = dialog->GetLeftView();
  left->SelectEntry(3);
  left->ChangeNotify(vlistview::kSelectionChanged);  // as the view reports the user's pick
  EXPECT_EQ(Right(), 1);
  left->SelectEntry(2);
  left->ChangeNotify(vlistview::kSelectionChanged);
  EXPECT_EQ(Right(), 0);
}

TEST_F(StyleDialogTest, ALinkMatchesTheTwoSelectionsOrPassesNoneAsZero) {
  Open();
  Select(2, 2);
  dialog->HandleCommand(MkMatchCmd::kSmLink);
  Select(0, 1);
  dialog->HandleCommand(MkMatchCmd::kSmLink);
  Select(3, 0);
  dialog->HandleCommand(MkMatchCmd::kSmLink);
  EXPECT_EQ(match->links, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}, {0, 1}, {3, 0}}));
  EXPECT_EQ(match->AssignmentAt(2), 2) << "note is matched to strong";
  Select(2, 0);
  dialog->HandleCommand(MkMatchCmd::kSmLeftPicked);
  EXPECT_EQ(Right(), 2);
}

TEST_F(StyleDialogTest, ANewStyleThatMovesTheRowsIsFollowed) {
  Open();
  // "bold" sorts first: every style's row moves down one.
  styles->InsertAt(MkMake<MkItem>(std::make_unique<std::string>("bold"), 30, nullptr).release(), 1);
  Select(1, 0);
  dialog->HandleCommand(MkMatchCmd::kStSetStyle);
  EXPECT_EQ(Right(), 3) << "para's style, strong, is now the third row";
  EXPECT_EQ(dialog->GetRightView()->GetList()->GetRowCount(), 3);
}

TEST_F(StyleDialogTest, TheMatchesAreReadAgainWhenTheDialogOpens) {
  match->ResetAssignments();  // as left before styles came and went
  Open();
  Select(1, 0);
  dialog->HandleCommand(MkMatchCmd::kSmLeftPicked);
  EXPECT_EQ(Right(), 2);
}

TEST_F(StyleDialogTest, TheTitlesFollowTheKind) {
  const struct {
    std::int32_t kind;
    const char* title;
    const char* titled;
    const char* left;
    const char* right;
  } cases[] = {
      {MkMatchKind::kElements, ": Format Set", "memo.vko: Format Set", "Elements:", "Element kinds:"},
      {MkMatchKind::kDefaultStyles, "Default Styles", "memo.vkoDefault Styles", "Element kinds:", "Styles:"},
      {MkMatchKind::kLocalStyles, ": Local Styles", "memo.vko: Local Styles", "Elements:", "Styles:"},
  };
  for (const auto& c : cases) {
    Open(c.kind);
    EXPECT_EQ(dialog->GetDialog()->GetTitle(), c.title) << c.kind << ": without a document";
    MkHandle title("memo.vko");
    dialog->SetTitle(&title);
    EXPECT_EQ(dialog->GetDialog()->GetTitle(), c.titled) << c.kind;
    EXPECT_EQ(LabelText(MkStyleDialog::kLeftTitle), c.left) << c.kind;
    EXPECT_EQ(LabelText(MkStyleDialog::kRightTitle), c.right) << c.kind;
  }
}

TEST_F(StyleDialogTest, ItsButtonsReachItsTarget) {
  Open();
  dialog->Show();
  for (const char* name : {"smLink", "smDone"}) {
    auto* button = dialog->GetDialog()->FindItem(vnameIntern(name));
    ASSERT_TRUE(button) << name;
    vsimulate::Click(*button);
  }
  EXPECT_EQ(target.commands, (std::vector<std::int32_t>{MkMatchCmd::kSmLink, MkMatchCmd::kSmDone}));
  EXPECT_TRUE(match->links.empty()) << "the target decides what a link does";
}

}  // namespace
