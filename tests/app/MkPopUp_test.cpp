// The popup choice list: one command per real change of the entry shown,
// the commands its keys send, and its place in a container.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vresource.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "views/base/MkPopUp.h"

namespace {

constexpr std::int32_t kChoice = 1470;

struct Context : vinstance {};

// The receiver: every command with the text, number and object of its data.
class Receiver : public MkVControl {
 public:
  struct Got {
    std::int32_t command;
    std::string text;
    std::int32_t number;
    vinstance* object;
  };
  Receiver() { Init(); }
  void Machine(std::int32_t command) override { got.push_back({command, "", 0, nullptr}); }
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    got.push_back({command, data && data->GetName() ? *data->GetName() : "", data ? data->GetNumber() : 0,
                   data ? data->GetObject() : nullptr});
  }
  std::vector<Got> got;
};

class PopUp : public ::testing::Test {
 protected:
  PopUp() {
    list.Init();
    for (const char* name : {"red", "green", "blue"})
      list.AddNameNumberObject(std::make_unique<std::string>(name), 0, nullptr);
    popup.Init();
  }
  StartedApp app;
  MkIList list;
  MkPopUp popup;
  Receiver receiver;
  Context dialog;  // handed along with the choice
};

TEST_F(PopUp, OnlyARealChangeSendsOneCommand) {
  popup.SetChoices(&receiver, &dialog, &list, 2, kChoice);
  EXPECT_EQ(popup.GetText(), "green");
  EXPECT_EQ(popup.SelectedIndex(), 2);
  EXPECT_EQ(popup.GetLastIndex(), 2);
  EXPECT_TRUE(receiver.got.empty()) << "setting up tells nobody";

  vsimulate::Choose(popup, 1);  // "green" again
  EXPECT_TRUE(receiver.got.empty());
  vsimulate::Choose(popup, 2);
  ASSERT_EQ(receiver.got.size(), 1u);
  EXPECT_EQ(receiver.got[0].command, kChoice);
  EXPECT_EQ(receiver.got[0].text, "blue");
  EXPECT_EQ(receiver.got[0].number, 3);
  EXPECT_EQ(receiver.got[0].object, &dialog);

  // Shown by the program and then picked: the program's choice is the last
  // one told, so picking it sends nothing.
  popup.Select(1);
  EXPECT_EQ(popup.GetText(), "red");
  EXPECT_EQ(receiver.got.size(), 1u);
  popup.TextChanged();  // what the kit calls after a pick of "red"
  EXPECT_EQ(receiver.got.size(), 1u);
}

TEST_F(PopUp, SelectOfNoneOrOfTheShownIndexChangesNothing) {
  popup.SetChoices(&receiver, nullptr, &list, 3, kChoice);
  for (std::int32_t index : {0, -1, 3, 7}) {
    popup.Select(index);
    EXPECT_EQ(popup.GetText(), "blue") << index;
    EXPECT_EQ(popup.GetLastIndex(), 3) << index;
  }
}

TEST_F(PopUp, WithoutAListItAnswersZeroAndSendsNothing) {
  popup.AppendRow("loose");
  popup.SetChoices(&receiver, nullptr, nullptr, 1, kChoice);
  popup.SelectRow(0);
  EXPECT_EQ(popup.SelectedIndex(), 0);
  vsimulate::Choose(popup, 0);
  popup.TextChanged();
  EXPECT_TRUE(receiver.got.empty());
}

TEST_F(PopUp, TheListsNamesReplaceTheRowsOfTheLayout) {
  TempFile file(R"({"pop": {"kind": "popdown", "rows": ["x", "y", "z", "w"], "selected": 4}})", ".vr");
  vresource node = vresource::Load(file.Path()).Find("pop");
  MkPopUp loaded;
  loaded.Init();
  loaded.Load(node);
  loaded.SetChoices(&receiver, nullptr, &list, 1, kChoice);
  ASSERT_EQ(loaded.GetRowCount(), 3);
  EXPECT_EQ(loaded.GetRow(0), "red");
  EXPECT_EQ(loaded.GetRow(2), "blue");
  EXPECT_EQ(loaded.SelectedIndex(), 1);
}

TEST_F(PopUp, TabAndReturnMoveOnAndOtherKeysAreReported) {
  popup.SetChoices(&receiver, nullptr, &list, 1, kChoice);
  const struct {
    vkeystroke key;
    std::int32_t command;
  } cases[] = {{{vkey::kTab, 0, ""}, MkPopUp::kKeyMovesOn},
               {{vkey::kReturn, 0, ""}, MkPopUp::kKeyMovesOn},
               {vkeystroke::ForChar('g'), MkPopUp::kKeyOther},
               {{vkey::kDown, 0, ""}, MkPopUp::kKeyOther}};
  for (const auto& c : cases) {
    receiver.got.clear();
    popup.HandleKey(c.key);
    ASSERT_EQ(receiver.got.size(), 1u) << c.key.ToText();
    EXPECT_EQ(receiver.got[0].command, c.command) << c.key.ToText();
  }
}

TEST_F(PopUp, MadeInAContainerItSitsThereUntilDetached) {
  vpane pane;
  pane.Init();
  auto* made = new MkPopUp(&pane, &receiver, &list, 2, kChoice);
  EXPECT_EQ(made->GetContainer(), &pane);
  EXPECT_EQ(made->GetBounds(), (vrect{0, 0, 90, 20}));
  EXPECT_TRUE(made->CanFocus());
  EXPECT_EQ(made->GetText(), "green");

  // Placed 10 from the top of a container 100 high: the kit counts from the bottom.
  EXPECT_EQ(made->Place(5, 10), (vsize{90, 20}));
  made->Relayout(100);
  EXPECT_EQ(made->GetBounds(), (vrect{5, 70, 90, 20}));

  made->Detach();
  EXPECT_EQ(made->GetContainer(), nullptr);
  EXPECT_TRUE(pane.Items().empty());
  delete made;
}

}  // namespace
