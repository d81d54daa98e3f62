// GIFDataPicture data: the image replaced with one notice and no change counted, copies that own a
// separate image of the same class, and the picture stored as plain shared data.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/MkClassIds.h"
#include "foundation/document/MkGIFData.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vimage.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkLeafDataTestSupport.h"

namespace {

// Stands in for the program's image class: a registered kit image whose deletions the test
// counts.
class CountedImage : public vimage {
  VK_DECLARE_CLASS(CountedImage)
 public:
  static int deaths;
  CountedImage() = default;
  void Destroy() override {
    ++deaths;
    vimage::Destroy();
  }
};
int CountedImage::deaths = 0;
VK_DEFINE_CLASS(CountedImage, vimage)

vimage* GIFDataPicture(int width, int height, std::uint8_t fill) {
  auto* image = MkMake<vimage>().release();
  image->SetSize(width, height, 4);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) image->SetPixel(row, column, fill);
  return image;
}

TEST(MkGIFDataTest, SettingTheImageTellsEveryClientOnceAndCountsNoChange) {
  MkGIFData data;
  data.Init();
  EXPECT_EQ(data.GetImage(), nullptr);
  RecordingView a(&data, 0), b(&data, 0);
  CountedImage::deaths = 0;
  auto* first = MkMake<CountedImage>().release();
  data.SetImage(MkAdopt(first));
  EXPECT_EQ(data.GetImage(), first);
  data.SetImage(MkAdopt(first));  // the same image again stays
  EXPECT_EQ(CountedImage::deaths, 0);
  data.SetImage(MkAdopt(GIFDataPicture(2, 2, 1)));
  EXPECT_EQ(CountedImage::deaths, 1);
  EXPECT_EQ(a.Count(MkSharedData::kCmdChanged), 3);
  EXPECT_EQ(b.aboutModel, 3);
  EXPECT_EQ(data.GetChangeCount(), 0);
  data.DeleteAllClients();
}

TEST(MkGIFDataTest, CopiesHoldASeparateImageOfTheSameClass) {
  auto* data = MkMake<MkGIFData>().release();
  auto* image = MkMake<CountedImage>().release();
  image->SetSize(3, 2, 2);
  image->SetPixel(1, 2, 1);
  data->SetImage(MkAdopt(image));
  std::unique_ptr<MkGIFData> copy(data->CloneShared());
  ASSERT_NE(copy->GetImage(), nullptr);
  EXPECT_NE(copy->GetImage(), image);
  EXPECT_NE(dynamic_cast<CountedImage*>(copy->GetImage()), nullptr);
  EXPECT_EQ(copy->GetImage()->GetPixels(), image->GetPixels());
  EXPECT_EQ(copy->GetImage()->GetColorCount(), 2);
  CountedImage::deaths = 0;
  data->DeleteSelf();  // destroys its own image only
  EXPECT_EQ(CountedImage::deaths, 1);
  EXPECT_EQ(copy->GetImage()->GetPixel(1, 2), 1);

  MkGIFData empty;
  empty.Init();
  std::unique_ptr<MkGIFData> emptyCopy(empty.Clone());
  EXPECT_EQ(emptyCopy->GetImage(), nullptr);
}

TEST(MkGIFDataTest, APictureIsStoredAsPlainSharedDataWithoutItsImage) {
  MkGIFData data;
  data.Init();
  data.SetImage(MkAdopt(GIFDataPicture(1, 1, 3)));
  EXPECT_EQ(data.GetClassId(), MkClassId::kSharedData);
  MemoryStream stream;
  stream.WriteObject(&data);
  EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 DA 00");
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetClassInfo(), MkSharedData::ClassRecord());
  EXPECT_EQ(data.CreateView(0, 0, nullptr, nullptr), nullptr);  // no views linked
}

}  // namespace
