// The resource manager's colours, cursors and icons by id, the image the
// icons are held in, and the button that shows one by icon number.
#include <gtest/gtest.h>

#include <memory>

#include "app/MkButton.h"
#include "kit/core/vresource.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vcursor.h"
#include "kit/gui/vimageFile.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"
#include "views/base/MkImage.h"
#include "views/base/MkResourceMgr.h"

namespace {

// Over the program's resource file, whose icons lie beside it.
class Images : public ::testing::Test {
 protected:
  // The singleton is given the address of this fixture's own manager, so code that goes through
  // MkResourceMgr's instance sees the manager the tests call directly.
  Images() {
    resources.Init();
    MkResourceMgr::SetInstance(&resources);
  }
  // The destructor body runs before members are destroyed, so the instance pointer is cleared
  // while the manager still exists.
  ~Images() override { MkResourceMgr::SetInstance(nullptr); }
  MkResourceMgr resources;
};

// The display size is not compared: two images that differ only in it count as the same picture.
bool SamePicture(const MkImage& a, const MkImage& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() && a.GetPixels() == b.GetPixels();
}

TEST_F(Images, IconsByIdUnknownIdsIncluded) {
  MkOwner<MkImage> unknown = resources.GetIcon(9999);
  ASSERT_TRUE(unknown) << "kSIUnknown";
  const struct {
    std::int32_t id;
    const char* name;
  } cases[] = {{105, "kFileBStart"}, {1035, "kSIText"},  {1047, "kGUIOrNormal"}, {1050, "kGUIUnLink"},
               {1030, "kSIUnknown"}, {1034, "kSIUnknown"}, {0, "kSIUnknown"},     {-1, "kSIUnknown"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(MkResourceMgr::IconName(c.id), c.name) << c.id;
    MkOwner<MkImage> icon = resources.GetIcon(c.id);
    ASSERT_TRUE(icon) << c.id;
    EXPECT_EQ(icon->GetWidth(), 16) << c.id;
    // Tested in both directions: an unknown id must give the unknown picture, and a known one such
    // as 1035 must not have fallen back to it. The std::string makes this a comparison of text;
    // two char pointers would be compared by address.
    EXPECT_EQ(SamePicture(*icon, *unknown), std::string(c.name) == "kSIUnknown") << c.id;
    // The display size is separate from the picture's: it answers 100 while the loaded icon is 16
    // wide.
    EXPECT_EQ(icon->GetDisplayWidth(), 100);
    EXPECT_EQ(icon->GetDisplayHeight(), 100) << "also after a load";
  }
  // Both images are held at once. Had the first been released before the second call, the
  // allocator could reuse its address and the pointers might match by chance.
  MkOwner<MkImage> again = resources.GetIcon(1035), first(resources.GetIcon(1035));
  EXPECT_NE(again.get(), first.get()) << "every call makes a new image";
  EXPECT_TRUE(SamePicture(*again, *first));
}

TEST_F(Images, ColoursAndCursorsById) {
  const vcolor* emphasis = resources.GetColour(MkResourceMgr::kTextEmphColour);
  ASSERT_TRUE(emphasis);
  EXPECT_EQ(emphasis, resources.GetColour(MkResourceMgr::kTextEmphColour)) << "the kit's shared colour";
  for (std::int32_t id : {1061, 1062, 1064}) EXPECT_TRUE(resources.GetColour(id)) << id;
  // Colours and cursors have no counterpart of kSIUnknown: an id without one gives null, so
  // callers must check, while GetIcon(9999) above still gives a picture.
  EXPECT_EQ(resources.GetColour(1065), nullptr);
  MkOwner<vcursor> clump = resources.GetCursor(MkResourceMgr::kClumpCursor);
  ASSERT_TRUE(clump);
  EXPECT_EQ(clump->GetShape(), vcursor::Shape::kPointingHand);
  MkOwner<vcursor> wait = resources.GetCursor(MkResourceMgr::kDocWaitCursor);
  ASSERT_TRUE(wait);
  EXPECT_EQ(wait->GetShape(), vcursor::Shape::kWait);
  EXPECT_EQ(resources.GetCursor(1052), nullptr);
}

TEST(ImagesMissing, AMissingDictionaryOrPictureGivesNothingAndWhatIsUnusableIsToldOnce) {
  // Declared first, the tree is destroyed last, after the manager and the script that are used
  // with it.
  ScopedResourceTree tree(R"({"varekIcons": {"kSIText": "icons/none.png", "kSIMixed": 7},
                              "varekColours": {"backColour": "pink", "highColour": [1, 2]},
                              "varekCursors": {"clumpCR": "hand"}})");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  MkResourceMgr resources;
  resources.Init();
  const std::string file = vresource::Current().File();
  // Each expectation is set before the call that brings the message, since the manager reports
  // during the lookup itself.
  script.ExpectMessage("The picture " + vimageFile::ResourcePath("icons/none.png") +
                       " that the resource file names was not used: there is no such file.");
  EXPECT_EQ(resources.GetIcon(1035), nullptr) << "a picture that cannot be read";
  script.ExpectMessage("The resource \"kSIMixed\" of the resource file " + file +
                       " is not the name of a picture file: it is not used.");
  EXPECT_EQ(resources.GetIcon(1037), nullptr) << "an entry of another kind";
  // No message is expected here: an absent entry is silent, and only an entry that is present but
  // unusable is reported. The same goes for 1063 and 1051 below.
  EXPECT_EQ(resources.GetIcon(1036), nullptr) << "no entry, not even kSIUnknown";
  script.ExpectMessage("The resource \"backColour\" of the resource file " + file + " is not a colour");
  EXPECT_EQ(resources.GetColour(1061), nullptr) << "no colour text";
  script.ExpectMessage("\"highColour\" of the resource file " + file + " is not a colour");
  EXPECT_EQ(resources.GetColour(1062), nullptr) << "no text at all";
  EXPECT_EQ(resources.GetColour(1063), nullptr) << "no entry";
  script.ExpectMessage("\"clumpCR\" of the resource file " + file + " is not a cursor");
  EXPECT_EQ(resources.GetCursor(1050), nullptr);
  EXPECT_EQ(resources.GetCursor(1051), nullptr) << "no entry";
  EXPECT_EQ(script.Verify(), "");
  // Asked again, each is told no more.
  EXPECT_EQ(resources.GetIcon(1035), nullptr);
  EXPECT_EQ(resources.GetIcon(1037), nullptr);
  EXPECT_EQ(resources.GetColour(1061), nullptr);
  EXPECT_EQ(resources.GetCursor(1050), nullptr);
  // Five reports came from the first round: kSIText, kSIMixed, backColour, highColour and clumpCR.
  // A repeat from the four calls above would raise the count.
  EXPECT_EQ(script.Log().size(), 5u);
}

TEST(MkImageDisplay, ANewImageAnswersOneHundred) {
  MkImage image;
  image.Init();
  EXPECT_EQ(image.GetDisplayWidth(), 100);
  EXPECT_EQ(image.GetDisplayHeight(), 100);
  // Two different values, so that a mix-up of width and height would show.
  image.SetDisplayWidth(40);
  image.SetDisplayHeight(12);
  EXPECT_EQ(image.GetDisplayWidth(), 40);
  EXPECT_EQ(image.GetDisplayHeight(), 12);
  EXPECT_FALSE(image.LoadFile("/no/such/picture.png"));
  EXPECT_EQ(image.GetDisplayWidth(), 40) << "a failed load changes nothing";
}

// Counts what the button asks of it.
class CountingResources : public MkResourceMgr {
 public:
  // The call is counted before the outcome is chosen, so a refused request counts too. The
  // override is reached through the base class pointer that SetInstance takes.
  MkOwner<MkImage> GetIcon(std::int32_t id) override {
    ++asked;
    return failing ? nullptr : MkResourceMgr::GetIcon(id);
  }
  int asked = 0;
  bool failing = false;
};

TEST(MkButtonImage, SetImageAsksOnlyForANewIdAndKeepsItsPictureWhenNoneComes) {
  CountingResources resources;
  resources.Init();
  MkResourceMgr::SetInstance(&resources);
  MkButton button;
  button.Init();
  // 777 is the id of a button that has not been given an image yet.
  EXPECT_EQ(button.GetImageId(), 777);
  EXPECT_FALSE(button.HasImage());
  button.SetImage(1047);
  EXPECT_EQ(resources.asked, 1);
  EXPECT_EQ(button.GetImageId(), 1047);
  EXPECT_TRUE(button.HasImage());
  button.SetImage(1047);
  EXPECT_EQ(resources.asked, 1) << "the same id is not asked again";
  resources.failing = true;
  button.SetImage(1048);
  EXPECT_EQ(resources.asked, 2);
  // Id and picture change together or not at all: after the refused 1048 the button still answers
  // 1047 and still has an image.
  EXPECT_EQ(button.GetImageId(), 1047) << "no icon: the old id stays";
  EXPECT_TRUE(button.HasImage());
  // The manager is a local of this test, so the instance must not point to it once the test
  // returns.
  MkResourceMgr::SetInstance(nullptr);
}

TEST(MkButtonImage, LayoutsNameItAsAnItemClass) {
  // The lookup is by the class name as text, so a renamed class would fail here at run time and
  // not when compiled.
  EXPECT_TRUE(vclassRegistry::Find("MkButton"));
  EXPECT_TRUE(vclassRegistry::Find("MkButton")->Inherits(vclassRegistry::Find("vbutton")));
}

}  // namespace
