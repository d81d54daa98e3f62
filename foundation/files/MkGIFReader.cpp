/*
 * Turns the first image of a GIF stream into a kit image in one forward pass. Read checks the
 * header, keeps a global colour table if there is one, skips extensions and hands over to
 * ReadImage, which gathers the raster bytes and runs the decoder. The decoder calls back through
 * PutPixel, and Put, NextRow and PlaceCursor keep the drawing position in members between those
 * calls. Refuse gives null with a reason; damage met while decoding still gives the picture, with
 * the problem set.
 */
#include "foundation/files/MkGIFReader.h"

#include <cstring>
#include <vector>

#include "foundation/base/MkStream.h"
#include "kit/core/vclass.h"
#include "kit/core/vexception.h"
#include "kit/core/vimage.h"

namespace {
constexpr std::uint8_t kExtensionBlock = 0x21;
constexpr std::uint8_t kImageBlock = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kHasColourTable = 0x80;
constexpr std::uint8_t kInterlaced = 0x40;
// The field holds one less than the bits per index: 7 means 8 bits and 256 colours, 0 means 2
// colours.
constexpr std::uint8_t kTableSizeBits = 0x07;

// Interlaced rows come in four passes: every 8th row from 0, every 8th from 4, every 4th from
// 2, every 2nd from 1.
constexpr int kPassStart[4] = {0, 4, 2, 1};
// A picture of 10 rows comes as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
constexpr int kPassStep[4] = {8, 8, 4, 2};
constexpr int kLastPass = 3;

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}
}  // namespace

vimage* MkGIFReader::Read(MkStream& stream) {
  m_stream = &stream;
  m_problem.clear();
  m_hasColourTable = false;
  m_palette = {};
  std::memset(m_colourMap, 0, sizeof m_colourMap);

  char signature[3];
  if (!Take(signature, 3) || std::memcmp(signature, "GIF", 3) != 0)
    return Refuse("it does not begin with the GIF signature");
  // Any version is read; the screen size and the background colour are not used.
  std::uint8_t version[3];
  std::uint16_t screenWidth = 0, screenHeight = 0;
  std::uint8_t flags = 0, background = 0, aspect = 0;
  if (!Take(version, 3) || !ReadWord(screenWidth) || !ReadWord(screenHeight) || !ReadByte(flags) ||
      !ReadByte(background) || !ReadByte(aspect))
    return Refuse("the file ends inside its header");
  if (aspect != 0)
    return Refuse("its pixel aspect ratio is " + std::to_string(aspect) +
                  ": only square pixels (0) are read");

  int bits = (flags & kTableSizeBits) + 1;
  if (flags & kHasColourTable) {
    if (!ReadColourTable(1 << bits)) return Refuse("the file ends inside its colour table");
    m_hasColourTable = true;
  }

  for (;;) {
    std::uint8_t block = 0;
    if (!ReadByte(block)) return Refuse("the file ends before its first image");
    if (block == kExtensionBlock) {
      std::uint8_t label = 0;
      // The label is not looked at: every extension is skipped as the same chain of sized blocks,
      // whatever its kind.
      if (!ReadByte(label) || !SkipSubBlocks()) return Refuse("the file ends inside an extension block");
      continue;
    }
    if (block == kImageBlock) return ReadImage(bits);
    if (block == kTrailer) return Refuse("it holds no image");
    return Refuse("a block of unknown kind (" + std::to_string(block) + ") comes before its first image");
  }
}

// A short read counts as failure, so callers go on only with a whole value.
bool MkGIFReader::Take(void* buffer, std::int32_t count) {
  return m_stream->ReadBytes(buffer, count) == count;
}

bool MkGIFReader::ReadByte(std::uint8_t& value) {
  return Take(&value, 1);
}

bool MkGIFReader::ReadWord(std::uint16_t& value) {
  std::uint8_t bytes[2];
  if (!Take(bytes, 2)) return false;
  // Low byte first: 0x40 0x01 gives 320.
  value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool MkGIFReader::SkipSubBlocks() {
  std::uint8_t buffer[255];
  for (;;) {
    std::uint8_t size = 0;
    if (!ReadByte(size)) return false;
    if (size == 0) return true;
    if (!Take(buffer, size)) return false;
  }
}

bool MkGIFReader::ReadColourTable(int count) {
  // A new table replaces the old one whole: an index it does not give shows colour 0, never
  // a colour of the table before.
  std::memset(m_colourMap, 0, sizeof m_colourMap);
  m_palette = {};
  for (int index = 0; index < count; ++index) {
    std::uint8_t rgb[3];
    if (!Take(rgb, 3)) return false;
    vcolorSpec colour = vcolorSpec::FromRGB8(rgb[0], rgb[1], rgb[2]);
    // Equal colours share one palette entry.
    int entry = m_palette.Find(colour);
    if (entry < 0) entry = m_palette.Add(colour);
    // If indexes 0 and 3 are both red, both map to one entry. At most 256 colours come in, so the
    // entry fits a byte.
    m_colourMap[index] = static_cast<std::uint8_t>(entry);
  }
  return true;
}

vimage* MkGIFReader::ReadImage(int bits) {
  std::uint16_t left = 0, top = 0, width = 0, height = 0;
  std::uint8_t flags = 0;
  if (!ReadWord(left) || !ReadWord(top) || !ReadWord(width) || !ReadWord(height) || !ReadByte(flags))
    return Refuse("the file ends inside its image descriptor");
  m_interlaced = (flags & kInterlaced) != 0;
  // The image's own table wins over the global one, and its depth also sets the colour count given
  // to NewImage.
  if (flags & kHasColourTable) {
    bits = (flags & kTableSizeBits) + 1;
    if (!ReadColourTable(1 << bits)) return Refuse("the file ends inside its image's colour table");
    m_hasColourTable = true;
  }
  if (!m_hasColourTable) return Refuse("it has neither a global nor a local colour table");
  if (width == 0 || height == 0) return Refuse("its image has no pixels (" + Size(width, height) + ")");
  if (static_cast<long>(width) * height > vimage::kMaxPixels)
    return Refuse("its image of " + Size(width, height) + " pixels is larger than the editor holds");

  // The raster data: the code size, then the sub-blocks' bytes, only as many as the file has.
  std::vector<std::uint8_t> data(1);
  if (!ReadByte(data[0])) return Refuse("the file ends before its raster data");
  if (data[0] < MkGIFDecoder::kMinCodeSize || data[0] > MkGIFDecoder::kMaxCodeSize)
    return Refuse("its LZW code size " + std::to_string(data[0]) + " is outside 2 to 8");
  // A missing end block or a short one is no refusal: whatever arrived is decoded, and the pixel
  // count below tells what was lost.
  for (;;) {
    std::uint8_t size = 0;
    if (!ReadByte(size) || size == 0) break;
    std::size_t had = data.size();
    data.resize(had + size);
    std::int32_t got = m_stream->ReadBytes(data.data() + had, size);
    if (got < size) {
      data.resize(had + static_cast<std::size_t>(got > 0 ? got : 0));
      break;
    }
  }

  MkOwner<vimage> image = NewImage(width, height, 1 << bits);
  if (!image) return Refuse("its image of " + Size(width, height) + " pixels could not be made");
  image->SetPalette(m_palette);

  // All of this must stand before Decode, since Put runs from inside it and works from these
  // members.
  m_width = width;
  m_height = height;
  m_pass = 0;
  m_row = 0;
  m_leftInRow = width;
  m_cursor.Open(*image);
  PlaceCursor();
  std::int64_t pixels = static_cast<std::int64_t>(width) * height;
  MkGIFDecoder::Outcome outcome = m_decoder.Decode(data.data(), data.size(), pixels, this, &PutPixel);
  m_cursor.Close();

  std::int64_t decoded = m_decoder.PixelsDecoded();
  // An end code that comes early still gives Ended, so a shortfall is judged by the count. The
  // count can also pass the total when the last string runs over; that sets no problem.
  if (outcome == MkGIFDecoder::Outcome::Corrupt)
    m_problem = "its raster data is damaged after " + std::to_string(decoded) + " of " +
                std::to_string(pixels) + " pixels";
  else if (decoded < pixels)
    m_problem =
        "its raster data ends after " + std::to_string(decoded) + " of " + std::to_string(pixels) + " pixels";
  return image.release();
}

MkOwner<vimage> MkGIFReader::NewImage(int width, int height, int colours) {
  const vclass* record = vclassRegistry::Find(kImageClass);
  // Two owners hold the same object for a moment. If the cast succeeds, made must let go or the
  // object would be deleted twice; if it fails, made deletes it and a plain image is used.
  MkOwner<vinstance> made = MkAdopt(record ? vclassRegistry::Create(record) : nullptr);
  MkOwner<vimage> image = MkAdopt(vcast<vimage>(made.get()));
  if (image) {
    static_cast<void>(made.release());
  } else {
    made.reset();
    image = MkMake<vimage>();
  }
  try {
    image->SetSize(width, height, colours);
  } catch (const vargumentError&) {
    return nullptr;
  }
  return image;
}

vimage* MkGIFReader::Refuse(std::string problem) {
  m_problem = std::move(problem);
  return nullptr;
}

// The decoder takes a plain function pointer, so the reader travels as the target and is cast back
// here.
void MkGIFReader::PutPixel(void* target, std::uint8_t index) {
  static_cast<MkGIFReader*>(target)->Put(index);
}

void MkGIFReader::Put(std::uint8_t index) {
  if (m_row >= m_height) return;
  m_cursor.Put(m_colourMap[index]);
  if (--m_leftInRow > 0) return;
  m_leftInRow = m_width;
  NextRow();
  if (m_row < m_height) PlaceCursor();
}

// With 5 interlaced rows the order is 0, 4, 2, 1, 3: after row 0 comes 8, past the end, so pass 1
// starts at 4. After the last pass the row stays at or past the height, which stops Put.
void MkGIFReader::NextRow() {
  if (!m_interlaced) {
    ++m_row;
    return;
  }
  m_row += kPassStep[m_pass];
  // A picture lower than a pass's start row skips that pass: its rows are in the passes after.
  while (m_row >= m_height && m_pass < kLastPass) {
    ++m_pass;
    m_row = kPassStart[m_pass];
  }
}

// The image counts its rows from the bottom, the file from the top.
void MkGIFReader::PlaceCursor() {
  // Of 10 rows, file row 0 goes to image row 9.
  m_cursor.Place(m_height - 1 - m_row, 0);
}
