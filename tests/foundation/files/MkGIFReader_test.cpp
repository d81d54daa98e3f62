// GIF pictures read to the right pixels: bytes written out by hand, and pictures made by the
// test's own writer (global and local colour tables, interlaced or not, several images); and
// damaged files refused with a reason, never read beyond their data.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "foundation/files/MkGIFReader.h"
#include "kit/core/vimage.h"
#include "tests/foundation/files/MkGIFTestSupport.h"

namespace {

using giftest::Bytes;
using giftest::Rgb;

// Feeds GIF files held in memory to MkGIFReader and checks the pixels and the problem text that
// come back. The bytes are literals or come from giftest::MakeGIF, go through ReadBytes and return
// as a Read. Pictures are compared by the colours they show, mostly against colours worked out
// from the source indexes and the table in force. A refused file gives a reason and no image,
// while damage inside the raster data gives both, so the two fields are checked separately.
struct Read {
  std::unique_ptr<vimage> image;
  std::string problem;
};

// Takes ownership of the raw pointer that Read returns, null on refusal. The problem text has to
// be copied after Read and before the local reader goes. Each call makes a new reader, so no
// problem carries over from an earlier file.
Read ReadBytes(const Bytes& bytes) {
  giftest::ByteStream in(bytes);
  MkGIFReader reader;
  Read r;
  r.image.reset(reader.Read(in.stream));
  r.problem = reader.GetProblem();
  return r;
}

// The four colours differ, so a wrong index shows as a wrong colour. Entry 0, red, is also what
// pixels show that were never decoded.
const std::vector<Rgb> kFour = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Fills the picture with repeatable noise: the same seed gives the same indexes on every run.
// `colours` must be above 0 and no more than the table used, and the indexes must fit the image's
// minSize, whose default of 2 bits holds 0 to 3.
giftest::Image Picture(int width, int height, int colours, unsigned seed) {
  giftest::Image image;
  image.width = width;
  image.height = height;
  std::mt19937 random(seed);
  for (int i = 0; i < width * height; ++i)
    image.pixels.push_back(static_cast<std::uint8_t>(random() % colours));
  return image;
}

TEST(MkGIFReaderTest, AOnePixelGIF89aWithAControlExtensionReadsItsColour) {
  // Header, a 2-colour table (white, black), a graphic control extension, a 1 x 1 image whose
  // codes are clear, 0, end.
  const Bytes bytes = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                       0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                       0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                       0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  Read r = ReadBytes(bytes);
  ASSERT_NE(r.image, nullptr) << r.problem;
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.image->GetWidth(), 1);
  EXPECT_EQ(r.image->GetHeight(), 1);
  EXPECT_EQ(r.image->GetColorCount(), 2);
  EXPECT_EQ(giftest::RowColours(*r.image, 0), (std::vector<vcolorSpec>{vcolorSpec{65535, 65535, 65535}}));
}

TEST(MkGIFReaderTest, AHandWrittenTwoByTwoPictureHasItsTopRowAtTheImageTop) {
  // GIF87a, 4 colours (red, green, blue, white), 2 x 2 pixels 0 1 / 1 0.
  const Bytes bytes = {0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x02, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xFF,
                       0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x00, 0x00,
                       0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x02, 0x05, 0x00, 0x3B};
  // Codes are packed lowest bit first, so 0x44 0x02 0x05 reads as 4 (clear), 0, 1, 1 in 3 bits
  // each. The third pixel code brings the next entry to 8, which widens codes to 4 bits, and the
  // rest reads as 0 and 5 (end). The picture thus also covers the first change of code size.
  Read r = ReadBytes(bytes);
  ASSERT_NE(r.image, nullptr) << r.problem;
  const vcolorSpec red{65535, 0, 0}, green{0, 65535, 0};
  EXPECT_EQ(giftest::RowColours(*r.image, 0), (std::vector<vcolorSpec>{red, green}));
  EXPECT_EQ(giftest::RowColours(*r.image, 1), (std::vector<vcolorSpec>{green, red}));
  // Rows count from the bottom in the image: picture row 0 is image row 1.
  EXPECT_EQ(r.image->GetPalette().GetColor(r.image->GetPixel(1, 0)), red);
}

TEST(MkGIFReaderTest, PicturesOfManySizesReadBackPixelForPixel) {
  struct Case {
    int width, height, colours, minSize;
    bool interlaced;
  };
  // Heights below 5, 3 and 2 leave interlace passes without a row of their own.
  const Case cases[] = {{5, 3, 4, 2, false},   {1, 1, 4, 2, true},     {3, 2, 4, 2, true},
                        {4, 3, 4, 2, true},    {2, 4, 4, 2, true},     {7, 5, 4, 2, true},
                        {6, 8, 4, 2, true},    {9, 9, 4, 2, true},     {5, 17, 4, 2, true},
                        {64, 48, 4, 8, false}, {200, 150, 4, 2, true}, {1, 30, 4, 3, false}};
  for (const Case& c : cases) {
    giftest::Image image = Picture(c.width, c.height, c.colours, c.width * 100 + c.height);
    // Interlaced rows are stored in four passes starting at rows 0, 4, 2 and 1 with steps 8, 8, 4
    // and 2. A height of 9 is stored as rows 0, 8, 4, 2, 6, 1, 3, 5, 7, and the reader has to put
    // them back in order.
    image.interlaced = c.interlaced;
    // A minSize above what four colours need is legal: with 8 the codes start at 9 bits and clear
    // is 256, though only indexes 0 to 3 occur.
    image.minSize = c.minSize;
    Read r = ReadBytes(giftest::MakeGIF(kFour, {image}));
    ASSERT_NE(r.image, nullptr) << r.problem;
    EXPECT_EQ(r.problem, "") << c.width << "x" << c.height;
    EXPECT_EQ(giftest::ShownColours(*r.image), giftest::ExpectedColours(image, kFour))
        << c.width << " x " << c.height << (c.interlaced ? " interlaced" : "");
  }
}

TEST(MkGIFReaderTest, ALocalColourTableReplacesTheGlobalOne) {
  giftest::Image image = Picture(4, 4, 4, 1);
  image.localTable = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}};
  Read r = ReadBytes(giftest::MakeGIF(kFour, {image}));
  ASSERT_NE(r.image, nullptr) << r.problem;
  EXPECT_EQ(giftest::ShownColours(*r.image), giftest::ExpectedColours(image, image.localTable));
  // The two tables have no colour in common, so a palette that also took in the global one would
  // count 8.
  EXPECT_EQ(r.image->GetPalette().GetCount(), 4);
}

TEST(MkGIFReaderTest, APictureWithOnlyALocalTableReads) {
  giftest::Image image = Picture(3, 5, 2, 2);
  image.localTable = {{0, 0, 0}, {255, 255, 0}};
  image.interlaced = true;
  Read r = ReadBytes(giftest::MakeGIF({}, {image}));
  ASSERT_NE(r.image, nullptr) << r.problem;
  EXPECT_EQ(r.image->GetColorCount(), 2);
  EXPECT_EQ(giftest::ShownColours(*r.image), giftest::ExpectedColours(image, image.localTable));
}

TEST(MkGIFReaderTest, IndexesBeyondASmallerLocalTableShowItsFirstColour) {
  // Indexes 2 and 3 exist in the global table only: they must not show its colours.
  giftest::Image image;
  image.width = 4;
  image.height = 1;
  image.pixels = {0, 1, 2, 3};
  image.localTable = {{9, 9, 9}, {8, 8, 8}};
  Read r = ReadBytes(giftest::MakeGIF(kFour, {image}));
  ASSERT_NE(r.image, nullptr) << r.problem;
  const vcolorSpec a = giftest::Colour({9, 9, 9}), b = giftest::Colour({8, 8, 8});
  // The row is written out by hand because ExpectedColours gives a default colour, not the table's
  // first, for an index beyond the table.
  EXPECT_EQ(giftest::RowColours(*r.image, 0), (std::vector<vcolorSpec>{a, b, a, a}));
}

TEST(MkGIFReaderTest, EqualColoursShareOnePaletteEntry) {
  const std::vector<Rgb> table = {{5, 5, 5}, {7, 7, 7}, {5, 5, 5}, {7, 7, 7}};
  giftest::Image image;
  image.width = 4;
  image.height = 1;
  image.pixels = {0, 1, 2, 3};
  Read r = ReadBytes(giftest::MakeGIF(table, {image}));
  ASSERT_NE(r.image, nullptr) << r.problem;
  EXPECT_EQ(r.image->GetPalette().GetCount(), 2);
  EXPECT_EQ(r.image->GetPixel(0, 0), r.image->GetPixel(0, 2));
  EXPECT_EQ(r.image->GetPixel(0, 1), r.image->GetPixel(0, 3));
  EXPECT_NE(r.image->GetPixel(0, 0), r.image->GetPixel(0, 1));
}

TEST(MkGIFReaderTest, OnlyTheFirstOfTwoImagesIsRead) {
  giftest::Image first = Picture(3, 3, 4, 5), second = Picture(6, 2, 4, 6);
  Read r = ReadBytes(giftest::MakeGIF(kFour, {first, second}, true));
  ASSERT_NE(r.image, nullptr) << r.problem;
  EXPECT_EQ(r.image->GetWidth(), 3);
  EXPECT_EQ(giftest::ShownColours(*r.image), giftest::ExpectedColours(first, kFour));
}

TEST(MkGIFReaderTest, ATableThatFillsWithoutAClearCodeDecodesOn) {
  std::vector<Rgb> table;
  for (int i = 0; i < 256; ++i)
    table.push_back({static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(255 - i)});
  giftest::Image image = Picture(120, 100, 256, 9);
  image.minSize = 8;
  // With minSize 8 the first free entry is 258, leaving 3838 before the table is full at 4096. The
  // 12000 noisy pixels repeat too little to avoid that, so the later codes stay at 12 bits and add
  // no entries.
  image.clearWhenFull = false;
  Read r = ReadBytes(giftest::MakeGIF(table, {image}));
  ASSERT_NE(r.image, nullptr) << r.problem;
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(giftest::ShownColours(*r.image), giftest::ExpectedColours(image, table));
}

struct Refusal {
  const char* name;
  Bytes bytes;
  const char* problem;
};

// Works on its own copy, so `good` can be patched again for the next case. It overwrites without
// changing the length: `at` plus the size of `with` must not pass the end.
Bytes Patched(Bytes bytes, std::size_t at, std::vector<std::uint8_t> with) {
  for (std::size_t i = 0; i < with.size(); ++i) bytes[at + i] = with[i];
  return bytes;
}

// Offsets into MakeGIF(kFour, {2 x 2 image}): header 13 bytes, table 12, then the descriptor.
constexpr std::size_t kAspect = 12;
constexpr std::size_t kDescriptor = 25;
// The descriptor is 10 bytes: the 0x2C mark, four 2-byte words (left, top, width, height) and the
// flags. This gives 35, and holds only for an image without a local table, which would come in
// between.
constexpr std::size_t kCodeSize = kDescriptor + 10;

TEST(MkGIFReaderTest, DamagedFilesAreRefusedWithTheirReason) {
  giftest::Image small = Picture(2, 2, 4, 4);
  const Bytes good = giftest::MakeGIF(kFour, {small});
  // Ties the offsets to the writer: if its layout changes, the test stops here instead of patching
  // the wrong bytes.
  ASSERT_EQ(good[kDescriptor], 0x2C);
  giftest::Image noTable = small;
  // Each case damages one part of the file and names a piece of the expected reason. Width lies 5
  // bytes into the descriptor and height 7, so four 0xFF bytes at 5 make both 65535. Cutting at 20
  // leaves 7 of the 12 table bytes.
  const Refusal cases[] = {
      {"not a GIF", {'P', 'N', 'G', 1, 2, 3}, "GIF signature"},
      {"empty", {}, "GIF signature"},
      {"header cut", Bytes(good.begin(), good.begin() + 9), "ends inside its header"},
      {"aspect ratio", Patched(good, kAspect, {49}), "aspect ratio is 49"},
      {"colour table cut", Bytes(good.begin(), good.begin() + 20), "inside its colour table"},
      {"no image", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, "holds no image"},
      {"unknown block", Patched(good, kDescriptor, {0x99}), "unknown kind (153)"},
      {"ends before the image", Bytes(good.begin(), good.begin() + kDescriptor), "before its first image"},
      {"descriptor cut", Bytes(good.begin(), good.begin() + kDescriptor + 6), "image descriptor"},
      {"no colour table", giftest::MakeGIF({}, {noTable}), "neither a global nor a local colour table"},
      {"width 0", Patched(good, kDescriptor + 5, {0, 0}), "no pixels (0 x 2)"},
      {"height 0", Patched(good, kDescriptor + 7, {0, 0}), "no pixels (2 x 0)"},
      {"too large", Patched(good, kDescriptor + 5, {0xFF, 0xFF, 0xFF, 0xFF}), "larger than the editor holds"},
      {"code size 1", Patched(good, kCodeSize, {1}), "code size 1 is outside 2 to 8"},
      {"code size 9", Patched(good, kCodeSize, {9}), "code size 9 is outside 2 to 8"},
      {"code size 12", Patched(good, kCodeSize, {12}), "code size 12 is outside 2 to 8"},
      {"raster data missing", Bytes(good.begin(), good.begin() + kCodeSize), "before its raster data"},
  };
  for (const Refusal& c : cases) {
    Read r = ReadBytes(c.bytes);
    EXPECT_EQ(r.image, nullptr) << c.name;
    EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.name << ": " << r.problem;
  }
}

TEST(MkGIFReaderTest, DamagedRasterDataKeepsThePixelsDecodedAndSaysSo) {
  giftest::Image image = Picture(8, 8, 4, 11);
  const Bytes good = giftest::MakeGIF(kFour, {image});
  // A sub-block that claims more bytes than the file has: only what is there is read.
  Bytes cut(good.begin(), good.begin() + kCodeSize + 4);
  // The cut keeps the code-size byte, the block length and two data bytes. Those 16 bits hold the
  // clear code and at most four more, too few for 64 pixels.
  Read r = ReadBytes(cut);
  ASSERT_NE(r.image, nullptr);
  EXPECT_NE(r.problem.find("ends after"), std::string::npos) << r.problem;

  // A code beyond the next entry: clear(4), 1, then 7 while the next entry is 6.
  Bytes bad(good.begin(), good.begin() + kCodeSize);
  giftest::BitWriter w;
  // Code 6 would still be legal here, since LZW lets a code name the entry just being made; 7 is
  // the first that cannot be. The four codes take 12 bits, so Flush is needed to write out the
  // last 4.
  for (int code : {4, 1, 7, 5}) w.Put(code, 3);
  w.Flush();
  bad.push_back(2);
  bad.push_back(static_cast<std::uint8_t>(w.out.size()));
  bad.insert(bad.end(), w.out.begin(), w.out.end());
  bad.insert(bad.end(), {0, 0x3B});
  r = ReadBytes(bad);
  ASSERT_NE(r.image, nullptr);
  EXPECT_EQ(r.problem, "its raster data is damaged after 1 of 64 pixels");
  EXPECT_EQ(giftest::RowColours(*r.image, 0)[0], giftest::Colour(kFour[1]));
  // Pixels after the damage keep index 0, so the bottom right one shows the table's first colour.
  EXPECT_EQ(giftest::RowColours(*r.image, 7)[7], giftest::Colour(kFour[0]));
}

TEST(MkGIFReaderTest, EveryCutOfAGoodFileReadsCleanly) {
  giftest::Image image = Picture(13, 11, 4, 12);
  image.interlaced = true;
  image.localTable = kFour;
  const Bytes good = giftest::MakeGIF(kFour, {image}, true);
  // The file has an extension, both tables and interlaced data, so the cuts fall inside each kind
  // of part. An image may or may not come back, but one that does has the full width.
  for (std::size_t length = 0; length < good.size(); ++length) {
    Read r = ReadBytes(Bytes(good.begin(), good.begin() + length));
    if (r.image) {
      EXPECT_EQ(r.image->GetWidth(), 13);
    }
    // Only the trailer, the raster's terminator and the bytes of the end code may be missing
    // without a problem told: every pixel is there before them.
    if (length + 4 < good.size()) {
      EXPECT_NE(r.problem, "") << length;
    }
  }
}

}  // namespace
