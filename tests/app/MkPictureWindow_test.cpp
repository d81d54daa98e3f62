// A picture in the memo, on the real main window: its view shows the GIF (saved as
// build/bin/varek_view_picture.png), a printed page ends before a picture the page bottom cuts,
// and a view taller than one internal page prints every page with what is on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPrintMgr.h"
#include "app/MkVAREKApp.h"
#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkGIFData.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/files/MkGIFReader.h"
#include "kit/core/vimage.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vprint.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "tests/foundation/files/MkGIFTestSupport.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkGIFVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"
#include "foundation/document/MkDataText.h"
#include "kit/core/vtext.h"

namespace {

// A small GIF made here: diagonal bands in four colours.
MkOwner<vimage> PictureWindowBands(int width, int height) {
  giftest::Image image;
  image.width = width;
  image.height = height;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      image.pixels.push_back(static_cast<std::uint8_t>(((row + column) / 12) % 4));
  const std::vector<giftest::Rgb> colours = {{20, 60, 140}, {240, 200, 40}, {200, 40, 60}, {250, 250, 250}};
  const giftest::Bytes bytes = giftest::MakeGIF(colours, {image});
  giftest::ByteStream stream(bytes);
  MkGIFReader reader;
  return MkOwner<vimage>(reader.Read(stream.stream));
}

MkDataDSU* PictureWindowUnitNamed(MkDataDSU* unit, const std::string& name) {
  if (!unit) return nullptr;
  if (MkEddData* definition = unit->GetDefinition())
    if (MkHandle* handle = definition->GetName(); handle && handle->GetText() && *handle->GetText() == name)
      return unit;
  for (std::int32_t i = 1; i <= unit->ChildCount(); ++i)
    if (MkDataDSU* found = PictureWindowUnitNamed(vcast<MkDataDSU>(unit->ChildAt(i)), name)) return found;
  return nullptr;
}

// The picture view the tree below `view` shows, the last one met.
MkGIFVCtrl* PictureWindowLastPictureView(MkVControl* view) {
  if (!view) return nullptr;
  MkGIFVCtrl* found = nullptr;
  if (auto* item = vcast<MkDataItemVC>(view))
    if (auto* picture = vcast<MkGIFVCtrl>(item->GetContentView())) found = picture;
  for (std::int32_t i = 1; i <= view->SubControlCount(); ++i)
    if (MkGIFVCtrl* below = PictureWindowLastPictureView(view->SubControlAt(i))) found = below;
  return found;
}

// The text view below `view` whose text begins with `start`.
MkTextVCtrl* PictureWindowTextView(MkVControl* view, const std::string& start) {
  if (!view) return nullptr;
  if (auto* text = vcast<MkTextVCtrl>(view))
    if (MkDataText* data = text->GetText(); data && data->GetKitText() &&
                                            data->GetKitText()->GetString().rfind(start, 0) == 0)
      return text;
  if (auto* item = vcast<MkDataItemVC>(view))
    if (MkTextVCtrl* found = PictureWindowTextView(item->GetContentView(), start)) return found;
  for (std::int32_t i = 1; i <= view->SubControlCount(); ++i)
    if (MkTextVCtrl* found = PictureWindowTextView(view->SubControlAt(i), start)) return found;
  return nullptr;
}

class PictureWindow : public MemoWithTextsWindow {
 protected:
  // The pictures were added behind the editor's back: the memo closes without a save question.
  void TearDown() override {
    if (edit && edit->GetRootUnit()) edit->GetRootUnit()->ClearChanged();
    MemoWithTextsWindow::TearDown();
  }
  void OpenMemo() {
    vmenuItem* open = MenuItem(app.app, "OpenFile");
    ASSERT_TRUE(open);
    script.ExpectChooser(memo);
    vsimulate::Pick(*open);
    DrainPosted();
    document = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1));
    ASSERT_TRUE(document);
    edit = document->GetEditManager();
    ASSERT_TRUE(edit);
  }
  // A picture item at the end of `body`, its views built again as after an edit.
  MkGIFVCtrl* AddPicture(MkOwner<vimage> image) {
    MkDataDSU* body = PictureWindowUnitNamed(edit->GetRootUnit(), "body");
    EXPECT_TRUE(body);
    if (!body) return nullptr;
    auto data = MkMake<MkGIFData, MkEnd::DeleteSelf>();
    data->SetImage(std::move(image));
    body->AppendUnit(new MkDataItem(MkUnitKind::kPicture, body, std::move(data), MkItemCode::kPicture));
    // As the edit manager does after an edit: the unit's own controller builds again.
    auto* bodyView = vcast<MkDSUVCtrl>(body->FindView(edit));
    EXPECT_TRUE(bodyView);
    if (bodyView) bodyView->BuildFromModel();
    edit->Refresh();
    DrainPosted();
    return PictureWindowLastPictureView(edit->GetRootView());
  }
  // The page area `height` high, with a header and a footer.
  void PageAreaOf(std::int32_t height) {
    MkPageLayoutData* layout = document->GetPageLayoutData();
    ASSERT_TRUE(layout);
    layout->SetHeaderTitle("Memo page ");
    layout->SetHeaderPageNo(1);
    layout->SetFooterTitle("VAREK");
    const std::int32_t margins = MkPrintMgr::Instance()->GetPageSize().height - height - 2 * MkPrintMgr::kBandHeight;
    layout->SetMargins(margins / 2, 30, margins - margins / 2, 30);
    ASSERT_EQ(document->ComputePageArea().height, height);
  }
  const vprintRecording& Print() {
    MkPrintMgr* printing = MkPrintMgr::Instance();
    printing->GetPrint().SetDestination(vprint::Destination::kRecording);
    script.ExpectPrintDialog(vpageRange{0, -1});
    vmenuItem* print = MenuItem(app.app, "printDoc");
    EXPECT_TRUE(print);
    if (print) vsimulate::Pick(*print);
    DrainPosted();
    return printing->GetPrint().GetRecording();
  }

  MkMultiFileDoc* document = nullptr;
  MkEditMgrVCtrl* edit = nullptr;
};

TEST_F(PictureWindow, APictureInTheMemoShowsItsGIF) {
  OpenMemo();
  MkGIFVCtrl* view = AddPicture(PictureWindowBands(160, 90));
  ASSERT_TRUE(view);
  MkAdornClumpSIHolder* item = view->GetPictureItem();
  ASSERT_TRUE(item && item->GetIndicator());
  EXPECT_EQ(item->GetIndicator()->GetSize(), (vsize{160, 90}));
  EXPECT_EQ(item->GetIndicator()->GetBounds().height, 90) << "placed in the pane";
  const std::string picture = Picture("varek_view_picture.png");
  EXPECT_TRUE(app->GetMainWindow()->SavePng(picture)) << picture;
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(PictureWindow, APrintedPageEndsBeforeThePictureItsBottomCuts) {
  OpenMemo();
  MkGIFVCtrl* view = AddPicture(PictureWindowBands(160, 90));
  ASSERT_TRUE(view);
  const std::int32_t top = view->GetPictureItem()->GetIndicator()->GetPosition().y;
  ASSERT_GT(top, 20);
  // The first page's bottom falls in the picture's middle.
  PageAreaOf(top + 45);
  EXPECT_EQ(edit->PageArea(), document->ComputePageArea()) << "the views read the document's page area";
  const vprintRecording& recording = Print();
  ASSERT_GE(recording.pages.size(), 2u);
  EXPECT_EQ(recording.pages[0].images, 0) << "the picture goes to the next page whole";
  EXPECT_GE(recording.pages[1].images, 1);
  EXPECT_EQ(recording.pages[1].texts.front(), "Memo page 2");
  // The tags above the picture print on the first page, where they stand in the view.
  const std::vector<std::string>& first = recording.pages[0].texts;
  EXPECT_NE(std::find(first.begin(), first.end(), "memo"), first.end()) << ::testing::PrintToString(first);
  EXPECT_NE(std::find(first.begin(), first.end(), "Ada Lovelace"), first.end());
  EXPECT_EQ(edit->GetStatus(), MkEditMgrVCtrl::kStatusNormal);
}

TEST_F(PictureWindow, APrintedPageEndsAfterTheLastWholeLineOfATextItsBottomCuts) {
  OpenMemo();
  MkTextVCtrl* body = PictureWindowTextView(edit->GetRootView(), "The engine");
  ASSERT_TRUE(body);
  MkTextChunk* chunk = body->GetChunk();
  ASSERT_TRUE(chunk);
  const vrect place = chunk->GetPlace();
  const std::int32_t line = chunk->GetLineHeight(0);
  ASSERT_GT(place.height, 2 * line) << "the body text wraps";
  // The first page's bottom falls in the middle of the body text's second line.
  const std::int32_t frameAbove = 3;  // half the chunk's frame, above its first line
  PageAreaOf(place.y + frameAbove + line + line / 2);
  std::intptr_t state = 0;
  EXPECT_EQ(edit->GetRootView()->ControlHookC(1, 0, reinterpret_cast<std::intptr_t>(&state)),
            place.y + frameAbove + line)
      << "the page ends after the text's first line";
  const vprintRecording& recording = Print();
  ASSERT_GE(recording.pages.size(), 2u);
  EXPECT_EQ(recording.pages[1].texts.front(), "Memo page 2");
}

TEST_F(PictureWindow, AViewTallerThanAnInternalPagePrintsEveryPage) {
  OpenMemo();
  // Two pictures, each taller than half an internal page: the second begins the view's second
  // internal page.
  const int tall = MkPGTMgr::kMaxPageLength * 3 / 4;
  auto image = [&] {
    auto made = MkMake<vimage>();
    made->SetSize(8, tall, 2);
    return made;
  };
  ASSERT_TRUE(AddPicture(image()));
  ASSERT_TRUE(AddPicture(image()));
  const std::int32_t area = 600;
  PageAreaOf(area);
  const vprintRecording& recording = Print();
  const std::size_t least = static_cast<std::size_t>(2 * tall / area);
  ASSERT_GT(recording.pages.size(), least) << "every page of both pictures";
  ASSERT_GT(static_cast<std::int32_t>(recording.pages.size()) * area, MkPGTMgr::kMaxItemHeight);
  // Each page that a picture passes over shows it, those of the second internal page too.
  int withImage = 0;
  for (const vprintRecording::Page& page : recording.pages) withImage += page.images > 0 ? 1 : 0;
  EXPECT_GE(withImage, static_cast<int>(least));
  EXPECT_GT(recording.pages.back().images + recording.pages[recording.pages.size() - 2].images, 0)
      << "the last pages are not blank";
  EXPECT_EQ(edit->GetStatus(), MkEditMgrVCtrl::kStatusNormal);
}

}  // namespace
