// The pages of the editing view in the real window, with short pages so a small document takes
// several: on every page, with tags and without, each item the page holds is shown at its
// distance from the page's top, within the pane, over no other item; an item that ends a page
// below the page's length moves none of the items above it. The picture of a page's end is left
// in the program's directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "app/MkApplWindow.h"
#include "views/base/MkCommands.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/PagedItemsSupport.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkUnitKinds.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleMgr.h"

namespace {

using paged_items::PageFaults;

class PageEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    MkStyleMgr::Instance()->SetOptions(MkStyleMgr::Instance()->GetOptions() | MkStyleQueries::kOptionSaveAsMarkup);
    app->GetMainWindow()->Open();
    path = folder.Path("pages.xml");
    std::ofstream(path, std::ios::binary) << paged_items::SectionsDocument();
  }
  void TearDown() override {
    MkPGTMgr::Reset();
    EXPECT_TRUE(app->CloseAll());
    EXPECT_EQ(script.Verify(), "");
  }

  // The section at the position in document order (its groups are units of their own).
  static MkDataDSU* Section(MkDataDSU* unit, std::int32_t position, std::int32_t& seen) {
    for (std::int32_t i = 1; unit && i <= unit->ChildCount(); ++i) {
      auto* child = vcast<MkDataDSU>(unit->ChildAt(i));
      MkEddData* definition = child ? child->GetDefinition() : nullptr;
      if (!definition) continue;
      if (definition->IsNamed()) {
        MkHandle* name = definition->GetName();
        if (name && name->EqualsText("sec") && ++seen == position) return child;
      } else if (MkDataDSU* found = Section(child, position, seen)) {
        return found;
      }
    }
    return nullptr;
  }

  TempFolder folder;
  std::string path;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(PageEnd, EveryPageShowsTheItemsItHoldsWhereTheyStandOnIt) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(path));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit && edit->GetContainer());
  vcontainer* pane = edit->GetContainer();

  for (const bool tags : {false, true}) {
    const std::string view = tags ? "with tags" : "without tags";
    if (tags) edit->Machine(MkCmd::kSGMLTags);
    DrainPosted();
    // Lengths at which pages end inside a text, at a tag and at a row of a tag and its
    // element's box.
    for (const std::int32_t length : {1500, 1116, 934}) {
      MkPGTMgr::SetPageLength(length);
      for (std::int32_t up = 0; up < 40 && edit->GetViewPage() > 1; ++up) edit->Machine(MkCmd::kPgtUp);
      edit->Refresh();
      DrainPosted();
      const std::string pages = view + ", pages of " + std::to_string(length);
      std::int32_t count = 0;
      std::int32_t endedBelowLength = 0;
      for (std::int32_t page = 1; page <= 40; ++page) {
        ASSERT_EQ(edit->GetViewPage(), page) << pages;
        std::int32_t placed = 0;
        EXPECT_EQ(PageFaults(pane, page, placed), "") << pages << ", page " << page;
        if (placed == 0) break;
        ++count;
        if (pane->GetBounds().height > MkPGTMgr::GetPageLength()) ++endedBelowLength;
        edit->Machine(MkCmd::kPgtDown);
        DrainPosted();
      }
      // The document is several pages long, and some end with an item reaching into the slack.
      EXPECT_GT(count, 3) << pages;
      EXPECT_GT(endedBelowLength, 0) << pages;
    }
  }

  // The end of the first page with tags, for pages of 1500 (a text ends it) and of 1116 (the
  // row of an empty element's tag and its box ends it): the last lines as they are drawn.
  for (std::int32_t up = 0; up < 40 && edit->GetViewPage() > 1; ++up) edit->Machine(MkCmd::kPgtUp);
  for (const auto& [length, name] : {std::pair{1500, "varek_page_end.png"}, std::pair{1116, "varek_page_end_row.png"}}) {
    MkPGTMgr::SetPageLength(length);
    edit->Refresh();
    DrainPosted();
    pane->ScrollTo({0, 0, 10, 10});
    app->GetMainWindow()->RedrawNow();
    const std::string picture = vfs::ProgramDirectory() + "/" + name;
    EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
  }
}

// A collapsed unit's items keep no rectangle of the layout before: the page goes on below the
// unit's outline box, for every section that can be collapsed near the first page's end, with
// pages of several lengths so that the page ends at a text, a strip below it or a tag.
TEST_F(PageEnd, ACollapsedUnitLeavesTheRestOfThePageShown) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(path));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit && edit->GetContainer());
  MkDataDSU* root = document->GetDocumentObject()->GetRootUnit();
  MkDataDSU* top = root && root->GetKind() == MkUnitKind::kElement ? root : vcast<MkDataDSU>(root->ChildAt(1));
  for (const std::int32_t length : {1500, 1234, 1000, 777}) {
    MkPGTMgr::SetPageLength(length);
    edit->Refresh();
    for (std::int32_t position = 1; position <= 5; ++position) {
      std::int32_t seen = 0;
      MkDataDSU* section = Section(top, position, seen);
      ASSERT_TRUE(section) << position;
      for (const char* step : {"collapsed", "expanded"}) {
        edit->SetCurrent(section);
        edit->Machine(MkEditCmd::kOutlineLocal);
        DrainPosted();
        std::int32_t placed = 0;
        EXPECT_EQ(PageFaults(edit->GetContainer(), edit->GetViewPage(), placed), "")
            << "pages of " << length << ", section " << position << " " << step;
        EXPECT_GT(placed, 0) << "pages of " << length << ", section " << position << " " << step;
      }
    }
  }
}

}  // namespace
