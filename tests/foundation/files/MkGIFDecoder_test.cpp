// The LZW decoder alone: codes written by hand, the code size rising as entries are made, a
// table that fills without a clear code, and damaged codes ending the decode cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/files/MkGIFDecoder.h"
#include "tests/foundation/files/MkGIFTestSupport.h"

namespace {

using giftest::Bytes;

struct Collected {
  std::vector<std::uint8_t> pixels;
};

void Collect(void* target, std::uint8_t index) {
  static_cast<Collected*>(target)->pixels.push_back(index);
}

struct Result {
  MkGIFDecoder::Outcome outcome;
  std::vector<std::uint8_t> pixels;
  std::int64_t decoded;
};

Result Decode(const Bytes& data, std::int64_t count) {
  MkGIFDecoder decoder;
  Collected out;
  auto outcome = decoder.Decode(data.data(), data.size(), count, &out, &Collect);
  return {outcome, out.pixels, decoder.PixelsDecoded()};
}

Bytes WithCodeSize(int minSize, const Bytes& codes) {
  Bytes data(codes.size() + 1);
  data[0] = static_cast<std::uint8_t>(minSize);
  std::copy(codes.begin(), codes.end(), data.begin() + 1);
  return data;
}

TEST(MkGIFDecoderTest, HandPackedCodesWidenWhenTheTableReachesTheLimit) {
  // clear(4) 0 1 1 in 3 bits; entry 7 makes the next code 4 bits wide: 0, end(5).
  Result r = Decode({0x02, 0x44, 0x02, 0x05}, 4);
  EXPECT_EQ(r.outcome, MkGIFDecoder::Outcome::Ended);
  EXPECT_EQ(r.pixels, (std::vector<std::uint8_t>{0, 1, 1, 0}));
}

TEST(MkGIFDecoderTest, TheCodeJustBeingDefinedRepeatsThePreviousString) {
  // 0, then 6 before it is defined: it becomes 0 0 and is put out; 6 again is 0 0. The
  // second 6 makes entry 7, so the end code comes in 4 bits.
  giftest::BitWriter w;
  for (int code : {4, 0, 6, 6}) w.Put(code, 3);
  w.Put(5, 4);
  w.Flush();
  Result r = Decode(WithCodeSize(2, w.out), 100);
  EXPECT_EQ(r.outcome, MkGIFDecoder::Outcome::Ended);
  EXPECT_EQ(r.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
}

TEST(MkGIFDecoderTest, EncodedRunsDecodeBackAtEveryCodeSize) {
  std::mt19937 random(7);
  for (int minSize = 2; minSize <= 8; ++minSize) {
    for (bool clearWhenFull : {true, false}) {
      // Noise fills the table quickly; the runs make long strings and the codes just defined.
      std::vector<std::uint8_t> pixels;
      for (int i = 0; i < 30000; ++i) {
        auto value = static_cast<std::uint8_t>(random() % (1u << minSize));
        int run = (i % 7 == 0) ? 40 : 1;
        pixels.insert(pixels.end(), run, value);
      }
      Bytes data = WithCodeSize(minSize, giftest::EncodeLZW(pixels, minSize, clearWhenFull));
      Result r = Decode(data, static_cast<std::int64_t>(pixels.size()));
      EXPECT_EQ(r.outcome, MkGIFDecoder::Outcome::Ended) << minSize;
      EXPECT_EQ(r.pixels, pixels) << "code size " << minSize << " clear when full " << clearWhenFull;
    }
  }
}

TEST(MkGIFDecoderTest, PutsOutNoMoreThanThePixelCountAndCountsTheRest) {
  std::vector<std::uint8_t> pixels(50, 3);
  Bytes data = WithCodeSize(2, giftest::EncodeLZW(pixels, 2));
  Result r = Decode(data, 10);
  EXPECT_EQ(r.outcome, MkGIFDecoder::Outcome::Ended);
  EXPECT_EQ(r.pixels, std::vector<std::uint8_t>(10, 3));
  EXPECT_GE(r.decoded, 10);
}

struct Damage {
  const char* name;
  Bytes data;
  MkGIFDecoder::Outcome outcome;
  std::vector<std::uint8_t> pixels;
};

std::vector<Damage> Damages() {
  auto codes = [](std::vector<int> list, int size = 3) {
    giftest::BitWriter w;
    for (int c : list) w.Put(c, size);
    w.Flush();
    return WithCodeSize(2, w.out);
  };
  using O = MkGIFDecoder::Outcome;
  return {
      {"empty", {}, O::DataEnded, {}},
      {"code size only", {2}, O::DataEnded, {}},
      {"code size 0", {0, 0xFF}, O::BadCodeSize, {}},
      {"code size 1", {1, 0xFF}, O::BadCodeSize, {}},
      {"code size 9", {9, 0xFF, 0xFF}, O::BadCodeSize, {}},
      {"code size 12", {12, 0xFF, 0xFF}, O::BadCodeSize, {}},
      {"code size 255", {255, 0xFF, 0xFF}, O::BadCodeSize, {}},
      {"undefined code first", codes({4, 7, 5}), O::Corrupt, {}},
      {"code beyond the next entry", codes({4, 1, 7, 5}), O::Corrupt, {1}},
      {"data ends without an end code", codes({4, 1}), O::DataEnded, {1}},
  };
}

TEST(MkGIFDecoderTest, DamagedDataEndsTheDecodeWithWhatWasDecoded) {
  for (const Damage& d : Damages()) {
    Result r = Decode(d.data, 1000);
    EXPECT_EQ(r.outcome, d.outcome) << d.name;
    EXPECT_EQ(r.pixels, d.pixels) << d.name;
  }
}

}  // namespace
