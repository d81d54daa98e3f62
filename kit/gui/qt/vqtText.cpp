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
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  if (byteOfIndex) {
    byteOfIndex->clear();
    byteOfIndex->reserve(bytes.size() + 1);
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    unsigned char byte = static_cast<unsigned char>(bytes[at]);
    long start = static_cast<long>(at);
    if (byte < 0x80) {
      char16_t unit = byte;
      if (forLayout && byte == '\r') unit = QChar::LineSeparator;
      if (forLayout && byte == '\n')
        unit = (at > 0 && bytes[at - 1] == '\r') ? char16_t(0xFEFF) : char16_t(QChar::LineSeparator);
      out.append(QChar(unit));
      if (byteOfIndex) byteOfIndex->push_back(start);
      ++at;
      continue;
    }
    std::size_t length = 0;
    char32_t code = vutf8Decode(bytes, at, length);
    if (length == 0) {
      out.append(QChar(SingleByte(byte)));
      if (byteOfIndex) byteOfIndex->push_back(start);
      ++at;
      continue;
    }
    if (code >= 0x10000) {
      out.append(QChar(QChar::highSurrogate(code)));
      out.append(QChar(QChar::lowSurrogate(code)));
      if (byteOfIndex) {
        byteOfIndex->push_back(start);
        byteOfIndex->push_back(start);
      }
    } else {
      out.append(QChar(static_cast<char16_t>(code)));
      if (byteOfIndex) byteOfIndex->push_back(start);
    }
    at += length;
  }
  if (byteOfIndex) byteOfIndex->push_back(static_cast<long>(bytes.size()));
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
