#include "kit/gui/qt/vqtText.h"

#include <algorithm>

#include "kit/core/vutf8.h"

namespace {

// Windows-1252 in 0x80-0x9F; the five bytes it leaves undefined show as the
// replacement character.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

char16_t SingleByte(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kWindows1252[byte - 0x80];
  return byte;
}

}  // namespace

QString vqtDecode(std::string_view bytes, std::vector<long>* byteOfIndex, bool forLayout) {
  // A byte gives at most one unit, a four-byte character two: the text has room before it
  // begins and is cut to what it took, written in place rather than unit by unit.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  char16_t* units = reinterpret_cast<char16_t*>(out.data());
  std::size_t count = 0;
  long* starts = nullptr;
  if (byteOfIndex) {
    byteOfIndex->resize(bytes.size() + 1);
    starts = byteOfIndex->data();
  }
  auto put = [&](char16_t unit, long start) {
    units[count] = unit;
    if (starts) starts[count] = start;
    ++count;
  };
  std::size_t at = 0;
  while (at < bytes.size()) {
    unsigned char byte = static_cast<unsigned char>(bytes[at]);
    long start = static_cast<long>(at);
    if (byte < 0x80) {
      char16_t unit = byte;
      if (forLayout && byte == '\r') unit = QChar::LineSeparator;
      if (forLayout && byte == '\n')
        unit = (at > 0 && bytes[at - 1] == '\r') ? char16_t(0xFEFF) : char16_t(QChar::LineSeparator);
      put(unit, start);
      ++at;
      continue;
    }
    std::size_t length = 0;
    char32_t code = vutf8Decode(bytes, at, length);
    if (length == 0) {
      put(SingleByte(byte), start);
      ++at;
      continue;
    }
    if (code >= 0x10000) {
      put(QChar::highSurrogate(code), start);
      put(QChar::lowSurrogate(code), start);
    } else {
      put(static_cast<char16_t>(code), start);
    }
    at += length;
  }
  out.truncate(static_cast<qsizetype>(count));
  if (byteOfIndex) {
    byteOfIndex->resize(count);
    byteOfIndex->push_back(static_cast<long>(bytes.size()));
  }
  return out;
}

std::string vqtEncode(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

int vqtIndexOfByte(const std::vector<long>& byteOfIndex, long position) {
  if (byteOfIndex.empty()) return 0;
  auto it = std::upper_bound(byteOfIndex.begin(), byteOfIndex.end(), position);
  if (it == byteOfIndex.begin()) return 0;
  --it;
  // The first unit of the character that starts at that byte.
  long start = *it;
  auto first = std::lower_bound(byteOfIndex.begin(), it, start);
  return static_cast<int>(first - byteOfIndex.begin());
}
