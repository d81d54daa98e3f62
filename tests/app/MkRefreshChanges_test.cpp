// The refresh after an edit lays out only the views the edit changed and passes over the part of
// the paging pass past the shown page: in the real window, after each edit of a table (moves,
// inserts, cuts, pastes, undo, typing, merges, a marker toggled, a unit collapsed, with tags and
// without, in the outline view, on a later page), every item of the pane stands where a layout
// of the whole view puts it, with the rectangle that layout gives it, and the page shows what it
// holds where it stands on it. The picture is left in
// the program's directory.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/PagedItemsSupport.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleMgr.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"
#include "views/MkVClump.h"
#include "views/base/MkCommands.h"

namespace {

// Where each item of the pane stands in the view and in the pane.
struct RefreshPlace {
  const vdialogItem* item = nullptr;
  vrect place;
  vrect bounds;
  friend bool operator==(const RefreshPlace&, const RefreshPlace&) = default;
};

std::vector<RefreshPlace> RefreshPlaces(MkEditMgrVCtrl* edit) {
  if (auto* root = vcast<MkDSUVCtrl>(edit->GetRootView())) root->SettleMovesHere();
  std::vector<RefreshPlace> places;
  for (vdialogItem* item : edit->GetContainer()->Items()) {
    RefreshPlace place{item, {}, item->GetBounds()};
    if (auto* clump = dynamic_cast<MkVClump*>(item))
      place.place = {clump->GetPosition().x, clump->GetPosition().y, clump->GetSize().width, clump->GetSize().height};
    else if (auto* chunk = dynamic_cast<MkTextChunk*>(item))
      place.place = chunk->GetPlace();
    places.push_back(place);
  }
  return places;
}

std::string RefreshDescribe(const vrect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// The first item that stands elsewhere than in the whole layout, or "".
std::string RefreshDifference(const std::vector<RefreshPlace>& changes, const std::vector<RefreshPlace>& whole) {
  if (changes.size() != whole.size())
    return std::to_string(changes.size()) + " items against " + std::to_string(whole.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (changes[i] == whole[i]) continue;
    return "item " + std::to_string(i) + ": placed " + RefreshDescribe(changes[i].place) + " shown " +
           RefreshDescribe(changes[i].bounds) + ", the whole layout " + RefreshDescribe(whole[i].place) + " shown " +
           RefreshDescribe(whole[i].bounds);
  }
  return "";
}

class RefreshChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    // Markup saved as markup: the parsed document has nothing to save when the test ends.
    MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
    app->GetMainWindow()->Open();
    path = folder.Path("book.xml");
    std::ofstream(path, std::ios::binary) << paged_items::SectionsDocument();
  }
  void TearDown() override {
    MkPGTMgr::Reset();
    EXPECT_TRUE(app->CloseAll());
    EXPECT_EQ(script.Verify(), "");
  }

  MkDataDSU* Child(MkDataDSU* unit, std::int32_t position) const {
    return unit ? vcast<MkDataDSU>(unit->ChildAt(position)) : nullptr;
  }
  // The document element's section at the position (its groups are units of their own), the
  // section's element of that name at the position in document order, and a unit's first text.
  MkDataDSU* Section(std::int32_t position) const {
    std::int32_t seen = 0;
    return Named(top, "sec", position, seen);
  }
  MkDataDSU* UnitOf(std::int32_t section, const char* name, std::int32_t position) const {
    std::int32_t seen = 0;
    return Named(Section(section), name, position, seen);
  }
  static MkDataDSU* Named(MkDataDSU* unit, const char* name, std::int32_t position, std::int32_t& seen) {
    for (std::int32_t i = 1; unit && i <= unit->ChildCount(); ++i) {
      auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
      MkEddData* definition = child ? child->GetDefinition() : nullptr;
      if (!definition) continue;
      if (definition->IsNamed()) {
        MkHandle* own = definition->GetName();
        if (own && own->EqualsText(name) && ++seen == position) return child;
      } else if (MkDataDSU* found = Named(child, name, position, seen)) {
        return found;
      }
    }
    return nullptr;
  }
  MkDataDSU* TextOf(MkDataDSU* unit) const { return unit ? unit->FindChildOfKind(MkUnitKind::kTextItem) : nullptr; }
  MkTextVCtrl* TextView(MkDataDSU* item) const {
    auto* view = item ? vcast<MkDataItemVC>(item->FindView(edit)) : nullptr;
    return view ? vcast<MkTextVCtrl>(view->GetContentView()) : nullptr;
  }
  void Command(std::int32_t command) { edit->Machine(command); }

  TempFolder folder;
  std::string path;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkEditMgrVCtrl* edit = nullptr;
  MkDataDSU* top = nullptr;
};

TEST_F(RefreshChanges, AfterEveryEditTheItemsStandWhereALayoutOfTheWholeViewPutsThem) {
  // Pages of 1500: the document takes several, and the paging pass leaves a good part of it.
  MkPGTMgr::SetPageLength(1500);
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(path));
  ASSERT_TRUE(document);
  DrainPosted();
  edit = document->GetEditManager();
  ASSERT_TRUE(edit && edit->GetContainer());
  MkDataDSU* root = document->GetDocumentObject()->GetRootUnit();
  top = root && root->GetKind() == MkUnitKind::kElement ? root : Child(root, 1);
  ASSERT_TRUE(top && Section(12));
  MkEddData* section = Section(1)->GetDefinition();

  const struct {
    const char* what;
    std::function<void()> edit;
  } steps[] = {
      {"a paragraph in the middle made current", [&] { edit->SetCurrent(UnitOf(6, "p", 3)); }},
      {"a section inserted after the sixth", [&] {
         edit->SetCurrent(Section(6));
         edit->Machine(MkCmd::kElementsList2, MkMake<MkMachineData>(static_cast<vinstance*>(section)));
       }},
      {"the new section left for the first paragraph", [&] { edit->SetCurrent(UnitOf(1, "p", 2)); }},
      {"the fifth section cut", [&] {
         edit->SetCurrent(Section(5));
         Command(MkEditCmd::kCutUnit);
       }},
      {"the cut undone", [&] { Command(MkEditCmd::kUndo); }},
      {"undone again: cut once more", [&] { Command(MkEditCmd::kUndo); }},
      {"the second section copied and pasted", [&] {
         edit->SetCurrent(Section(2));
         Command(MkEditCmd::kCopyUnit);
         Command(MkEditCmd::kPasteUnit);
       }},
      {"the paste undone", [&] { Command(MkEditCmd::kUndo); }},
      {"a paragraph removed", [&] {
         edit->SetCurrent(UnitOf(3, "p", 4));
         Command(MkEditCmd::kDeleteUnit);
       }},
      {"typing lengthens a text by lines", [&] {
         MkTextVCtrl* text = TextView(TextOf(UnitOf(2, "p", 2)));
         ASSERT_TRUE(text);
         edit->SetCurrent(UnitOf(2, "p", 2));
         text->SetCaret(text->TextLength());
         for (const char c : std::string(" and it might compose elaborate and scientific pieces of music of any degree"))
           text->InsertCharacter(c);
       }},
      {"Return makes the next paragraph at the end of the text", [&] {
         MkTextVCtrl* text = TextView(TextOf(UnitOf(2, "p", 2)));
         ASSERT_TRUE(text);
         text->SetCaret(text->TextLength());
         Command(MkEditCmd::kCreateNext);
       }},
      {"the empty paragraph left", [&] { edit->SetCurrent(UnitOf(8, "p", 3)); }},
      {"a paragraph merged into the one before", [&] {
         edit->SetCurrent(UnitOf(8, "p", 2));
         Command(MkEditCmd::kMergeUp);
       }},
      {"a note's marker toggled", [&] {
         edit->SetCurrent(UnitOf(9, "note", 1));
         Command(MkEditCmd::kToggleEmptyItem);
       }},
      {"a section collapsed", [&] {
         edit->SetCurrent(Section(4));
         Command(MkEditCmd::kOutlineLocal);
       }},
      {"a paragraph after it made current", [&] { edit->SetCurrent(UnitOf(10, "item", 2)); }},
      {"the tags shown", [&] { Command(MkCmd::kSGMLTags); }},
      {"with tags: a section inserted", [&] {
         edit->SetCurrent(Section(3));
         edit->Machine(MkCmd::kElementsList2, MkMake<MkMachineData>(static_cast<vinstance*>(section)));
       }},
      {"with tags: a section cut", [&] {
         edit->SetCurrent(Section(7));
         Command(MkEditCmd::kCutUnit);
       }},
      {"with tags: the cut undone", [&] { Command(MkEditCmd::kUndo); }},
      {"the next page shown", [&] { Command(MkCmd::kPgtDown); }},
      {"on the second page: a paragraph removed above it", [&] {
         edit->SetCurrent(UnitOf(1, "p", 3));
         Command(MkEditCmd::kDeleteUnit);
       }},
      {"the outline view", [&] { Command(MkCmd::kOutline); }},
      {"in outline: a section inserted", [&] {
         edit->SetCurrent(Section(2));
         edit->Machine(MkCmd::kElementsList2, MkMake<MkMachineData>(static_cast<vinstance*>(section)));
       }},
      {"back to the normal view and the first page", [&] {
         Command(MkCmd::kOutline);
         Command(MkCmd::kPgtUp);
       }},
  };
  for (const auto& step : steps) {
    const int beeps = script.Beeps();
    step.edit();
    DrainPosted();
    EXPECT_EQ(script.Beeps(), beeps) << step.what << ": the edit could not be made";
    const std::vector<RefreshPlace> changes = RefreshPlaces(edit);
    std::int32_t placed = 0;
    EXPECT_EQ(paged_items::PageFaults(edit->GetContainer(), edit->GetViewPage(), placed), "") << step.what;
    EXPECT_GT(placed, 0) << step.what;
    edit->Refresh();
    const std::vector<RefreshPlace> whole = RefreshPlaces(edit);
    EXPECT_EQ(RefreshDifference(changes, whole), "") << step.what;
  }
  EXPECT_GT(edit->GetContainer()->Items().size(), 200u);

  app->GetMainWindow()->RedrawNow();
  const std::string picture = vfs::ProgramDirectory() + "/varek_refresh_changes.png";
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
  script.ExpectYesNo("Generate XML DTD ?", false);
  document->Machine(MkCmd::kSaveFile);
  DrainPosted();
}

}  // namespace
