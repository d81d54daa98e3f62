// The picture view and the picture clump: the view's one item and its size, the commands it
// drops and hands on, its state, and the page breaks each answers.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkGIFData.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vevent.h"
#include "kit/core/vimage.h"
#include "kit/core/vscriptedInteraction.h"
#include "views/MkAdornClumpSIHolder.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkGIFChunk.h"
#include "views/MkGIFVCtrl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

namespace {

class PictureHost : public MkVControl, public MkClumpHost {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::int32_t ViewStatus() const override { return status; }
  std::int32_t OfferedWidth() const override { return width; }
  std::int32_t PageAreaHeight() const override { return page; }
  std::vector<std::int32_t> heard;
  std::int32_t status = kStatusNormal;
  std::int32_t width = 600;
  std::int32_t page = 100;
};

// An edit manager that notes the commands it is sent.
class NotingPictureEditMgr : public MkEditMgrVCtrl {
 public:
  NotingPictureEditMgr() { Init(); }
  ~NotingPictureEditMgr() override { Destroy(); }
  using MkEditMgrVCtrl::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// An image that counts the ends of its kind.
class PictureViewsCountedImage : public vimage {
 public:
  explicit PictureViewsCountedImage(int* ends) : m_ends(ends) { Init(); }
  ~PictureViewsCountedImage() override { ++*m_ends; }

 private:
  int* m_ends;
};

MkOwner<vimage> PictureViewsImageOfSize(int width, int height) {
  auto image = MkMake<vimage>();
  image->SetSize(width, height, 2);
  return image;
}

class PictureViews : public ::testing::Test {
 protected:
  PictureViews() {
    veventQueue::Main().Drain();
    container.Init();
    container.SetBounds({0, 0, 600, 2000});
    host.Init();
    host.SetState(MkClumpState::kShown);
    picture = MkMake<MkGIFData>();
    picture->SetImage(PictureViewsImageOfSize(150, 80));
  }
  ~PictureViews() override {
    veventQueue::Main().Drain();
    picture.reset();
    host.Destroy();
    container.Destroy();
  }
  // A picture view owned by the host, as a data item's view control owns it; the host stands
  // for the document controller too.
  MkOwner<MkGIFVCtrl> MakeView(MkGIFData* data) {
    const auto document = reinterpret_cast<std::intptr_t>(static_cast<MkManager*>(&host));
    auto view = MkMake<MkGIFVCtrl>(document, 0, data, &container, nullptr);
    view->SetOwner(&host);
    return view;
  }
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  vcontainer container;
  PictureHost host;
  MkOwner<MkGIFData> picture;
};

TEST_F(PictureViews, AViewWithAPictureHasOneItemWhoseSizeIsTheViews) {
  auto view = MakeView(picture.get());
  EXPECT_EQ(view->GetState(), MkClumpState::kShown);
  ASSERT_EQ(view->ItemCount(), 1);
  ASSERT_TRUE(view->GetPictureItem());
  EXPECT_EQ(view->ItemForNumber(MkClumpTag::kPicture), view->GetPictureItem());
  view->CreateItems();  // the data item's view control asks again: still one
  EXPECT_EQ(view->ItemCount(), 1);
  EXPECT_EQ(view->Layout(8, 40), (vsize{150, 80}));
  host.width = 100;  // no wider than the column
  EXPECT_EQ(view->PlaceItems(8, 40), (vsize{100, 80}));
  host.status = MkClumpHost::kStatusOutline;
  EXPECT_EQ(view->PlaceItems(8, 40), (vsize{100, 16}));
  EXPECT_TRUE(view->HasText());

  auto empty = MakeView(nullptr);
  EXPECT_EQ(empty->ItemCount(), 0);
  EXPECT_EQ(empty->PlaceItems(8, 40), (vsize{}));
  EXPECT_EQ(empty->ControlHookC(1, 0, 0), 0);
  empty->ApplyHook(400);  // nothing to place
  empty->VisitHook();
}

TEST_F(PictureViews, StateGoesToThePictureItem) {
  auto view = MakeView(picture.get());
  EXPECT_TRUE(view->SetState(MkClumpState::kHidden));
  EXPECT_EQ(view->GetPictureItem()->GetDisplayState(), MkClumpState::kHidden);
  EXPECT_EQ(view->PlaceItems(0, 0), (vsize{}));
  view->SetStateTree(MkClumpState::kShownInReference);
  EXPECT_EQ(view->GetPictureItem()->GetDisplayState(), MkClumpState::kShown);
}

TEST_F(PictureViews, PressesAreDroppedAndEditCommandsActOnTheUnit) {
  NotingPictureEditMgr editor;
  auto view = MakeView(picture.get());
  view->SetEditManager(&editor);
  struct Case {
    std::int32_t command;
    std::vector<std::int32_t> toEditor;
    std::vector<std::int32_t> toDocument;
  };
  const Case cases[] = {
      {1913, {}, {}},
      {1937, {}, {}},
      {MkCmd::kTextCut, {1920}, {}},
      {MkCmd::kTextCopy, {1922}, {}},
      {MkCmd::kTextPaste, {1921}, {}},
      {MkCmd::kTextClear, {1918}, {}},
      {MkCmd::kTextUndo, {1923}, {}},
      {1841, {1842}, {}},
      {1851, {1852}, {}},
      {1853, {1854}, {}},
      {MkCmd::kTextSelectAll, {}, {}},
      {1800, {}, {}},
      {1809, {}, {}},
      {1949, {}, {}},
      {1950, {}, {}},
      {MkCmd::kSaveFile, {}, {MkCmd::kSaveFile}},
      {1102, {}, {}},  // the edit manager's notices to its focus control stay here
      {1103, {}, {}},
      {1901, {}, {}},
      {1106, {}, {}},  // the position moving away: the application would beep at it
      {3026, {}, {3026}},
  };
  for (const Case& c : cases) {
    editor.heard.clear();
    host.heard.clear();
    view->Machine(c.command);
    EXPECT_EQ(editor.heard, c.toEditor) << c.command;
    EXPECT_EQ(host.heard, c.toDocument) << c.command;
  }
  host.heard.clear();
  // A press on the picture posts 1913, which does nothing.
  view->GetPictureItem()->SendCommand(MkViewCmd::kMakeCurrentByIndicator);
  veventQueue::Main().Drain();
  EXPECT_TRUE(editor.heard.empty());
  EXPECT_TRUE(host.heard.empty());
  EXPECT_EQ(script.Beeps(), 0);
  view.reset();
}

TEST_F(PictureViews, TheViewBreaksAPageAtThePictureTheBottomCuts) {
  auto view = MakeView(picture.get());
  view->PlaceItems(8, 250);  // 80 high: 250 to 330
  struct Case {
    std::int32_t position;
    std::int32_t page;
    std::int32_t answer;
  };
  const Case cases[] = {
      {150, 100, 250},  // the bottom 250 is the top: the page ends before the picture
      {200, 100, 250},  // 300 lies inside
      {229, 100, 250},
      {230, 100, 0},    // 330 is the picture's end
      {100, 100, 0},    // 200 lies above it
      {250, 100, 0},    // the page begins with the picture and holds it
      {250, 50, 250},   // a taller picture than the page: the break is the position itself
  };
  for (const Case& c : cases) {
    host.page = c.page;
    EXPECT_EQ(view->ControlHookC(1, c.position, 0), c.answer) << c.position << " page " << c.page;
  }
}

TEST_F(PictureViews, TheClumpsPageBreakKeepsAPictureThatFitsWhole) {
  auto chunk = MkMake<MkGIFChunk>();
  chunk->SetUp(nullptr, &container, &host, nullptr, MkClumpTag::kPicture);
  EXPECT_EQ(chunk->PlaceAt(0, 50), (vsize{MkGIFChunk::kDefaultSide, MkGIFChunk::kDefaultSide}));
  struct Case {
    std::int32_t kitHeight;
    std::int32_t position;
    std::int32_t answer;
  };
  const Case cases[] = {
      {80, 0, 50},     // the bottom 100 lies inside a picture that fits a page
      {80, 30, 50},    // 130 is top + height and still inside
      {80, 31, 0},     // 131 lies below it
      {80, -50, 50},   // the bottom itself, at the top
      {80, -60, 40},   // above the top
      {200, 0, 100},   // taller than the page: the page ends inside it
  };
  host.page = 100;
  for (const Case& c : cases) {
    chunk->SetBounds({0, 0, 200, c.kitHeight});
    EXPECT_EQ(chunk->PageBreakIn(c.position), c.answer) << c.kitHeight << " at " << c.position;
  }
}

TEST_F(PictureViews, TheClumpKeepsOnePictureAndBeepsWhenPressed) {
  auto chunk = MkMake<MkGIFChunk>();
  chunk->SetUp(nullptr, &container, &host, nullptr, MkClumpTag::kPicture);
  EXPECT_EQ(chunk->GetPicture(), nullptr);
  int ends = 0;
  chunk->SetPicture(MkOwner<vimage>(new PictureViewsCountedImage(&ends)));
  chunk->SetPicture(MkOwner<vimage>(new PictureViewsCountedImage(&ends)));
  EXPECT_EQ(ends, 1) << "the first picture goes";
  vbuttonEvent press;
  press.clicks = 1;
  chunk->HandleButtonDown(press);
  EXPECT_EQ(script.Beeps(), 1);
  chunk.reset();
  EXPECT_EQ(ends, 2);
}

}  // namespace
