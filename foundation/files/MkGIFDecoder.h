// The LZW decoder of GIF raster data, kept apart from the file reader so that it can be fed
// bytes directly. Its tables are fixed arrays: a decode allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

class MkGIFDecoder {
 public:
  // Receives each decoded colour index, in order, with the target handed to Decode.
  using PutPixel = void (*)(void* target, std::uint8_t index);

  // The LZW minimum code sizes the format allows: the roots then fit the 256-entry colour map
  // and the codes the 12-bit tables.
  static constexpr int kMinCodeSize = 2;
  static constexpr int kMaxCodeSize = 8;
  static constexpr int kTableSize = 4096;
  static constexpr int kMaxCodeBits = 12;

  enum class Outcome {
    Ended,        // the end code came, or every pixel asked for was put out
    DataEnded,    // the data ran out first
    Corrupt,      // a code referred to an entry not yet defined
    BadCodeSize,  // the first byte is not a minimum code size of 2 to 8; nothing put out
  };

  MkGIFDecoder() = default;
  MkGIFDecoder(const MkGIFDecoder&) = delete;
  MkGIFDecoder& operator=(const MkGIFDecoder&) = delete;

  // `data` begins with the minimum code size byte, followed by the codes. Puts out at most
  // `pixelCount` indexes; codes are read only from the `size` bytes given.
  Outcome Decode(const std::uint8_t* data, std::size_t size, std::int64_t pixelCount, void* target,
                 PutPixel put);

  // The indexes decoded by the last Decode, those beyond the pixel count included.
  std::int64_t PixelsDecoded() const { return m_decoded; }

 private:
  static constexpr std::int32_t kRoot = -1;
  static constexpr std::int32_t kUndefined = -2;

  void ResetTable();
  // The next code, or -1 when the data ends first.
  std::int32_t ReadCode();
  void AddEntry(std::int32_t previous, std::uint8_t suffix);
  // False when the string runs into an undefined entry.
  bool PutString(std::int32_t code);

  std::int32_t m_prefix[kTableSize] = {};
  std::uint8_t m_suffix[kTableSize] = {};
  std::uint8_t m_first[kTableSize] = {};
  std::uint8_t m_stack[kTableSize] = {};

  const std::uint8_t* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_position = 0;
  std::uint32_t m_bits = 0;
  int m_bitCount = 0;

  int m_minSize = 0;
  std::int32_t m_clear = 0;
  int m_codeSize = 0;
  std::int32_t m_next = 0;
  std::int32_t m_limit = 0;

  std::int64_t m_pixelCount = 0;
  std::int64_t m_decoded = 0;
  void* m_target = nullptr;
  PutPixel m_put = nullptr;
};
