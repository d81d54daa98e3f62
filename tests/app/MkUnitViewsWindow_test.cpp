// An opened document shows in its editing window as the tree of its units: the texts, the tags
// while they are shown, an EMPTY element's indicator, a collapsed element's outline box; a click
// on a start marker makes its unit current and the chooser follows. The pictures are left in the
// program's directory for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataItem.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextview.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkAdornMarker.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditControl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkTextVCtrl.h"
#include "views/MkUnitViewCommands.h"

namespace {

class UnitViewsWindow : public MemoWithTextsWindow {};

TEST_F(UnitViewsWindow, TheUnitsShowWithTheirTagsCollapsedAndCurrentByAClick) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  MkEditMgrVCtrl* edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  auto* pane = vcast<vpane>(edit->GetContainer());
  ASSERT_TRUE(pane);
  auto* top = vcast<MkDSUVCtrl>(edit->GetRootView());
  ASSERT_TRUE(top);
  MkDataDSU* root = top->GetUnit();
  ASSERT_EQ(root->ChildCount(), 3);
  auto* body = vcast<MkDSUVCtrl>(root->ChildAt(2) ? vcast<MkDataDSU>(root->ChildAt(2))->FindView(edit) : nullptr);
  ASSERT_TRUE(body);

  vmenuItem* tags = MenuItem(app.app, "SGMLTags");
  ASSERT_TRUE(tags);
  vsimulate::Pick(*tags);
  DrainPosted();
  EXPECT_TRUE(edit->ShowsTags());
  ASSERT_TRUE(body->GetStartMarker());
  EXPECT_TRUE(body->GetStartMarker()->IsShown());
  EXPECT_EQ(body->GetEndMarker()->GetPosition().y,
            body->GetStartMarker()->GetPosition().y + body->GetStartMarker()->GetSize().height + body->SubControlAt(1)->GetSize().height)
      << "the end tag below the text";
  EXPECT_TRUE(pane->SavePng(Picture("varek_units_tags_shown.png")));
  // The body's text shows in the pane, to be typed into.
  auto* item = vcast<MkDataItemVC>(body->SubControlAt(1));
  auto* text = vcast<MkTextVCtrl>(item ? item->GetContentView() : nullptr);
  ASSERT_TRUE(text && text->GetTextView());
  EXPECT_EQ(text->GetTextView()->GetContainer(), pane);
  EXPECT_TRUE(text->GetTextView()->IsEditable()) << "typing goes into the text";
  EXPECT_GT(text->GetTextView()->GetBounds().height, 16) << "the long text wraps";

  vsimulate::Pick(*tags);
  DrainPosted();
  EXPECT_FALSE(edit->ShowsTags());
  EXPECT_FALSE(body->GetStartMarker()->IsShown());
  EXPECT_EQ(item->TopOfShownItems().y, text->GetPosition().y) << "with its tags hidden the text is the item's top";
  EXPECT_TRUE(pane->SavePng(Picture("varek_units_tags_hidden.png")));

  vsimulate::Pick(*tags);
  DrainPosted();
  body->Machine(MkViewCmd::kCollapseLocal);
  edit->Refresh();
  EXPECT_TRUE(body->IsCollapsed());
  EXPECT_TRUE(pane->SavePng(Picture("varek_units_collapsed.png")));
  body->Machine(MkViewCmd::kExpandLocal);
  DrainPosted();

  // A click on the body's start tag makes the body current; its text takes the caret.
  MkAdornMarker* marker = body->GetStartMarker();
  const vrect at = marker->GetBounds();
  ASSERT_GT(at.height, 0);
  vsimulate::Click(*pane, {at.x + 4, at.y + at.height / 2});
  DrainPosted();
  EXPECT_EQ(edit->GetCurrentUnit(), body->GetUnit());
  auto* caret = dynamic_cast<MkEditControl*>(edit->GetFocusControl());
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->OwnerModel(), edit->GetCurrentItem());
  EXPECT_EQ(vcast<MkDataDSU>(edit->GetCurrentItem()->GetParent()), body->GetUnit());
  EXPECT_EQ(body->GetAttachedControl(), nullptr) << "the chooser is not needed";
}

}  // namespace
