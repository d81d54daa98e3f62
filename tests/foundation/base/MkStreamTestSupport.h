// Test helpers for the object stream: a stream over bytes in memory and hex spelling of bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/base/MkStream.h"

// Reads from and appends to one byte string; the read position is 0-based, as a file's.
class MemoryStream : public MkStream {
 public:
  MemoryStream() { Init(); }
  explicit MemoryStream(std::string bytes) : m_bytes(std::move(bytes)) { Init(); }
  ~MemoryStream() override { DestroyIfInitialised(); }

  std::int64_t GetPosition() override { return static_cast<std::int64_t>(m_read); }
  std::int64_t GetSize() override { return static_cast<std::int64_t>(m_bytes.size()); }
  std::int32_t ReadBytes(void* buffer, std::int32_t count) override {
    if (count <= 0) return 0;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), m_bytes.size() - m_read);
    std::memcpy(buffer, m_bytes.data() + m_read, n);
    m_read += n;
    return static_cast<std::int32_t>(n);
  }
  void Seek(std::int64_t position) override { m_read = static_cast<std::size_t>(position - 1); }
  void WriteBytes(const void* buffer, std::int32_t count) override {
    if (count > 0) m_bytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
  }

  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
  std::size_t m_read = 0;
};

// The bytes the object stream writes for the object.
inline std::string Stored(MkBasicData* object) {
  MemoryStream stream;
  stream.WriteObject(object);
  return stream.Bytes();
}

// "21 00 00 00": upper-case pairs separated by single blanks.
inline std::string Hex(std::string_view bytes) {
  std::string out;
  char pair[4];
  for (unsigned char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", c);
    if (!out.empty()) out += ' ';
    out += pair;
  }
  return out;
}

// The bytes that "21 00 FA" spells; blanks are ignored.
inline std::string FromHex(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
          : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}
