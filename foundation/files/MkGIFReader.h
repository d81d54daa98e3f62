// Reads the first picture of a GIF file from a stream into a kit image: the header, the global
// or the image's own colour table, extensions skipped, interlaced rows put in their place. The
// raster data goes to MkGIFDecoder.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "foundation/files/MkGIFDecoder.h"
#include "kit/core/vcolorPalette.h"
#include "kit/core/vpixmapCursor.h"

class MkStream;
class vimage;

// One read at a time per reader. Every count taken from the file is checked against the data
// that is there: a damaged file gives no picture, or the part of it that could be decoded,
// never a read beyond the data.
class MkGIFReader {
 public:
  // The name of the program's image class; a plain kit image where it is not linked.
  static constexpr const char* kImageClass = "MkImage";

  MkGIFReader() = default;
  MkGIFReader(const MkGIFReader&) = delete;
  MkGIFReader& operator=(const MkGIFReader&) = delete;

  // The first picture from the stream's position on: a new image the caller owns, or null.
  // After a null answer the problem says why; after a picture it says what was damaged in its
  // raster data (the pixels not decoded keep index 0), or is empty.
  vimage* Read(MkStream& stream);
  const std::string& GetProblem() const { return m_problem; }

 private:
  bool Take(void* buffer, std::int32_t count);
  bool ReadByte(std::uint8_t& value);
  bool ReadWord(std::uint16_t& value);
  bool SkipSubBlocks();
  bool ReadColourTable(int count);
  vimage* ReadImage(int bits);
  MkOwner<vimage> NewImage(int width, int height, int colours);
  // Null with the problem set.
  vimage* Refuse(std::string problem);

  static void PutPixel(void* target, std::uint8_t index);
  void Put(std::uint8_t index);
  void NextRow();
  void PlaceCursor();

  MkStream* m_stream = nullptr;
  std::string m_problem;

  int m_width = 0;
  int m_height = 0;
  bool m_hasColourTable = false;
  vcolorPalette m_palette;
  // GIF colour index to palette index; indexes no table gave map to 0.
  std::uint8_t m_colourMap[256] = {};
  bool m_interlaced = false;
  int m_pass = 0;
  int m_row = 0;
  int m_leftInRow = 0;
  vpixmapCursor m_cursor;
  MkGIFDecoder m_decoder;
};
