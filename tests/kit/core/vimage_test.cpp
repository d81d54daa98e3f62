// Tests of the colour palette, the image and the pixel cursor.
#include <gtest/gtest.h>

#include <memory>

#include "kit/core/vclass.h"
#include "kit/core/vexception.h"
#include "kit/core/vimage.h"
#include "kit/core/vpixmapCursor.h"

namespace {

// Multiplying by 257 spreads 8-bit values over the whole 16-bit range: 255 * 257 is exactly 65535,
// where a shift by eight bits would stop at 65280.
TEST(vcolorSpec, EightBitComponentsScaleBy257) {
  EXPECT_EQ(vcolorSpec::FromRGB8(0, 1, 255), (vcolorSpec{0, 257, 65535}));
  EXPECT_EQ(vcolorSpec::FromRGB8(128, 0, 0).red, 128 * 257);
}

TEST(vcolorPalette, AddFindCountAndCopy) {
  vcolorPalette palette;
  const vcolorSpec red = vcolorSpec::FromRGB8(255, 0, 0), blue = vcolorSpec::FromRGB8(0, 0, 255);
  // Add answers the index of the new entry, which is the number that Find later gives for the same
  // colour.
  EXPECT_EQ(palette.Add(red), 0);
  EXPECT_EQ(palette.Add(blue), 1);
  EXPECT_EQ(palette.GetCount(), 2);
  EXPECT_EQ(palette.Find(blue), 1);
  // Find wants an exact match, so a blue one step away gives -1 and not the nearest entry.
  EXPECT_EQ(palette.Find(vcolorSpec::FromRGB8(0, 0, 254)), -1);
  vcolorPalette copy = palette;
  copy.SetColor(0, blue);
  EXPECT_EQ(palette.GetColor(0), red);
  EXPECT_EQ(copy.Find(blue), 0);
  // Outside the palette: black, and no write.
  palette.SetColor(5, red);
  EXPECT_EQ(palette.GetColor(5), vcolorSpec{});
  EXPECT_EQ(palette.GetColor(-1), vcolorSpec{});
  // Growing from two entries to four fills the new ones with black. A negative count is taken as
  // zero and does not raise.
  palette.SetCount(4);
  EXPECT_EQ(palette.GetColor(3), vcolorSpec{});
  palette.SetCount(-2);
  EXPECT_EQ(palette.GetCount(), 0);
}

// Each test starts with an image 3 wide and 2 high. SetSize takes the width first, while SetPixel,
// GetPixel and Place take the row first.
class vimageTest : public testing::Test {
 protected:
  void SetUp() override {
    image.Init();
    image.SetSize(3, 2, 4);
  }
  vimage image;
};

TEST_F(vimageTest, IsARegisteredKitClass) {
  const vclass* record = vclassRegistry::Find("vimage");
  ASSERT_EQ(record, vimage::ClassRecord());
  // Create hands over an object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<vinstance> made(vclassRegistry::Create(record));
  ASSERT_NE(vcast<vimage>(made.get()), nullptr);
  EXPECT_EQ(vcast<vimage>(made.get())->GetWidth(), 0);
}

TEST_F(vimageTest, SizeGivesZeroedPixelsAndRowsCountFromTheBottom) {
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetColorCount(), 4);
  EXPECT_EQ(image.GetPixels(), std::vector<std::uint8_t>(6, 0));
  image.SetPixel(0, 0, 7);  // bottom left: the first pixel stored
  // The index is row * width + column, here 1 * 3 + 2 = 5. The values 7 and 9 are stored although
  // the image has 4 colours, so SetPixel does not hold them to that count.
  image.SetPixel(1, 2, 9);  // top right: the last
  EXPECT_EQ(image.GetPixels(), (std::vector<std::uint8_t>{7, 0, 0, 0, 0, 9}));
  image.SetPixel(2, 0, 1);
  // Column 3 of row 0 would give index 3, a real pixel of row 1, so the column needs its own check
  // beside that of the index.
  image.SetPixel(0, 3, 1);
  image.SetPixel(-1, 0, 1);
  EXPECT_EQ(image.GetPixel(2, 0), 0);
  EXPECT_EQ(image.GetPixels(), (std::vector<std::uint8_t>{7, 0, 0, 0, 0, 9}));
}

TEST_F(vimageTest, SizesOutOfRangeRaiseAndLeaveTheImage) {
  // In the fourth case the product is 4294836225, more than a 32-bit int holds, so the size must
  // be refused without relying on an int product.
  struct { int w, h, colours; } bad[] = {
      {-1, 2, 4}, {2, -1, 4}, {70000, 1, 4}, {65535, 65535, 256}, {2, 2, 257}, {2, 2, -1}};
  for (const auto& b : bad) {
    EXPECT_THROW(image.SetSize(b.w, b.h, b.colours), vargumentError) << b.w << "x" << b.h;
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetPixels().size(), 6u);
  }
  // Zero is a valid size and leaves no pixels, unlike the negative sizes above.
  image.SetSize(0, 0, 0);
  EXPECT_TRUE(image.GetPixels().empty());
}

TEST_F(vimageTest, InitCopyIsIndependent) {
  vcolorPalette palette;
  palette.Add(vcolorSpec::FromRGB8(1, 2, 3));
  image.SetPalette(palette);
  image.SetPixel(1, 1, 3);
  vimage copy;
  copy.InitCopy(image);
  EXPECT_EQ(copy.GetWidth(), 3);
  EXPECT_EQ(copy.GetHeight(), 2);
  EXPECT_EQ(copy.GetColorCount(), 4);
  EXPECT_EQ(copy.GetPalette(), palette);
  EXPECT_EQ(copy.GetPixel(1, 1), 3);
  copy.SetPixel(1, 1, 2);
  copy.SetPalette({});
  EXPECT_EQ(image.GetPixel(1, 1), 3);
  EXPECT_EQ(image.GetPalette().GetCount(), 1);
  // Destroying the source must not take the copy's pixels along, since the copy holds its own.
  image.Destroy();
  EXPECT_EQ(copy.GetPixel(1, 1), 2);
}

TEST_F(vimageTest, CursorWritesPictureRowsFromTheTopIntoBottomUpRows) {
  // A reader places picture row r at image row height - 1 - r.
  vpixmapCursor cursor(image);
  EXPECT_EQ(cursor.GetRow(), 0);
  EXPECT_EQ(cursor.GetColumn(), 0);
  std::uint8_t next = 1;
  for (int r = 0; r < image.GetHeight(); ++r) {
    // Place is needed for each row because Put moves on by columns only. With height 2, picture
    // row 0 goes to image row 1 and picture row 1 to image row 0.
    cursor.Place(image.GetHeight() - 1 - r, 0);
    for (int c = 0; c < image.GetWidth(); ++c) cursor.Put(next++);
  }
  cursor.Close();
  // Stored bottom row first: picture row 1 (4 5 6), then row 0 (1 2 3).
  EXPECT_EQ(image.GetPixels(), (std::vector<std::uint8_t>{4, 5, 6, 1, 2, 3}));
}

TEST_F(vimageTest, CursorPutsOutsideTheImageWriteNothing) {
  vpixmapCursor cursor(image);
  cursor.Place(0, 2);
  cursor.Put(1);  // the last pixel of the row
  cursor.Put(2);  // past the end: never wraps into the row above
  cursor.Put(3);
  EXPECT_EQ(image.GetPixels(), (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0}));
  // Row 0, column 5 would be index 5, the last pixel, if only the index were checked.
  for (auto [row, col] : {std::pair{2, 0}, {-1, 0}, {0, 5}, {1, -9}}) {
    cursor.Place(row, col);
    cursor.Put(8);
  }
  EXPECT_EQ(image.GetPixels(), (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0}));
  cursor.Close();
  EXPECT_FALSE(cursor.IsOpen());
  cursor.Place(0, 0);
  cursor.Put(5);  // closed: nothing
  EXPECT_EQ(image.GetPixel(0, 0), 0);
}

TEST_F(vimageTest, CursorFollowsAResizedImageSafely) {
  vpixmapCursor cursor(image);
  cursor.Place(1, 2);
  // The cursor stood at index 5 and the image now holds one byte, so Put must test its place
  // against the present size, not the size at construction.
  image.SetSize(1, 1, 2);
  cursor.Put(4);  // now outside the smaller image
  EXPECT_EQ(image.GetPixels(), std::vector<std::uint8_t>{0});
}

}  // namespace
