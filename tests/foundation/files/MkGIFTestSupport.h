// A small GIF writer for the tests: header, colour tables, extensions, image descriptors and an
// LZW encoder that follows the decoder's own code-size rule, so that pictures of any size,
// interlaced or not, can be made in the test and read back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "kit/core/vimage.h"

namespace giftest {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  std::uint8_t r, g, b;
};

// Packs codes least significant bit first, as the format does.
class BitWriter {
 public:
  void Put(int code, int size) {
    m_bits |= static_cast<std::uint32_t>(code) << m_count;
    m_count += size;
    while (m_count >= 8) {
      out.push_back(static_cast<std::uint8_t>(m_bits & 0xFF));
      m_bits >>= 8;
      m_count -= 8;
    }
  }
  void Flush() {
    if (m_count > 0) out.push_back(static_cast<std::uint8_t>(m_bits & 0xFF));
    m_bits = 0;
    m_count = 0;
  }
  Bytes out;

 private:
  std::uint32_t m_bits = 0;
  int m_count = 0;
};

// The LZW codes of `pixels` (without the code-size byte). With `clearWhenFull` false a full
// table goes on with 12-bit codes and no new entries, as the decoder must follow.
inline Bytes EncodeLZW(const std::vector<std::uint8_t>& pixels, int minSize, bool clearWhenFull = true) {
  const int clear = 1 << minSize;
  const int end = clear + 1;
  BitWriter writer;
  std::map<std::pair<int, int>, int> table;
  int next = clear + 2;  // the encoder's next entry
  int decoded = next;    // the decoder's next entry, which lags one code behind
  int limit = 2 * clear;
  int size = minSize + 1;
  bool first = true;
  auto emit = [&](int code) {
    writer.Put(code, size);
    if (first) {
      first = false;
      return;
    }
    if (decoded < 4096) ++decoded;
    if (decoded >= limit && size < 12) {
      ++size;
      limit *= 2;
    }
  };
  auto reset = [&] {
    writer.Put(clear, size);
    table.clear();
    next = decoded = clear + 2;
    limit = 2 * clear;
    size = minSize + 1;
    first = true;
  };
  reset();
  int w = -1;
  for (std::uint8_t c : pixels) {
    if (w < 0) {
      w = c;
      continue;
    }
    auto found = table.find({w, c});
    if (found != table.end()) {
      w = found->second;
      continue;
    }
    emit(w);
    if (next < 4096) {
      table[{w, c}] = next++;
    } else if (clearWhenFull) {
      reset();
    }
    w = c;
  }
  if (w >= 0) emit(w);
  writer.Put(end, size);
  writer.Flush();
  return writer.out;
}

// The code-size byte, the codes cut into sub-blocks of at most 255 bytes, the 0 terminator.
inline Bytes RasterBlocks(const Bytes& codes, int minSize, int blockSize = 255) {
  Bytes out{static_cast<std::uint8_t>(minSize)};
  for (std::size_t at = 0; at < codes.size(); at += blockSize) {
    std::size_t n = std::min<std::size_t>(blockSize, codes.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), codes.begin() + at, codes.begin() + at + n);
  }
  out.push_back(0);
  return out;
}

inline void Word(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The size bits of a table of `count` colours (count a power of two, 2 to 256).
inline int TableBits(std::size_t count) {
  int bits = 1;
  while ((std::size_t{1} << bits) < count) ++bits;
  return bits - 1;
}

inline void Table(Bytes& out, const std::vector<Rgb>& colours) {
  for (const Rgb& c : colours) out.insert(out.end(), {c.r, c.g, c.b});
}

// One image: pixels given row by row from the top; written in interlace order when asked.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<Rgb> localTable;
  bool interlaced = false;
  int minSize = 2;
  bool clearWhenFull = true;
};

inline std::vector<std::uint8_t> InterlaceOrder(const Image& image) {
  std::vector<std::uint8_t> out;
  const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int row = start[pass]; row < image.height; row += step[pass])
      out.insert(out.end(), image.pixels.begin() + row * image.width,
                 image.pixels.begin() + (row + 1) * image.width);
  return out;
}

inline void AppendImage(Bytes& out, const Image& image) {
  out.push_back(0x2C);
  Word(out, 0);
  Word(out, 0);
  Word(out, image.width);
  Word(out, image.height);
  std::uint8_t flags = image.interlaced ? 0x40 : 0;
  if (!image.localTable.empty()) flags |= 0x80 | TableBits(image.localTable.size());
  out.push_back(flags);
  Table(out, image.localTable);
  Bytes codes =
      EncodeLZW(image.interlaced ? InterlaceOrder(image) : image.pixels, image.minSize, image.clearWhenFull);
  Bytes raster = RasterBlocks(codes, image.minSize);
  out.insert(out.end(), raster.begin(), raster.end());
}

// "GIF89a", a screen of the first image's size, the global table (none when empty), a graphic
// control extension when asked, the images, the trailer.
inline Bytes MakeGIF(const std::vector<Rgb>& globalTable, const std::vector<Image>& images,
                     bool controlExtension = false) {
  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  Word(out, images.empty() ? 1 : images[0].width);
  Word(out, images.empty() ? 1 : images[0].height);
  out.push_back(globalTable.empty() ? 0
                                    : static_cast<std::uint8_t>(0x80 | 0x70 | TableBits(globalTable.size())));
  out.push_back(0);  // background
  out.push_back(0);  // aspect
  Table(out, globalTable);
  if (controlExtension) out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x0A, 0x00, 0x00, 0x00});
  for (const Image& image : images) AppendImage(out, image);
  out.push_back(0x3B);
  return out;
}

// A stream over the bytes, with the string it reads.
struct ByteStream {
  explicit ByteStream(const Bytes& bytes)
      : handle(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        stream(&handle) {}
  MkHandle handle;
  MkHandleStream stream;
};

// Picture row `row` (from the top) as the colours the pixels show.
inline std::vector<vcolorSpec> RowColours(const vimage& image, int row) {
  std::vector<vcolorSpec> out;
  for (int column = 0; column < image.GetWidth(); ++column)
    out.push_back(image.GetPalette().GetColor(image.GetPixel(image.GetHeight() - 1 - row, column)));
  return out;
}

inline vcolorSpec Colour(Rgb c) {
  return vcolorSpec::FromRGB8(c.r, c.g, c.b);
}

// The colours the picture should show, row by row from the top.
inline std::vector<vcolorSpec> ExpectedColours(const Image& image, const std::vector<Rgb>& table) {
  std::vector<vcolorSpec> out;
  for (std::uint8_t p : image.pixels) out.push_back(p < table.size() ? Colour(table[p]) : vcolorSpec{});
  return out;
}

inline std::vector<vcolorSpec> ShownColours(const vimage& image) {
  std::vector<vcolorSpec> out;
  for (int row = 0; row < image.GetHeight(); ++row) {
    auto line = RowColours(image, row);
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

}  // namespace giftest
