#include "foundation/base/MkFileStream.h"

#include <algorithm>
#include <cstring>

#include "kit/core/vexception.h"
#include "kit/core/vfile.h"

VK_DEFINE_CLASS(MkFileStream, MkStream)

MkFileStream::MkFileStream(vfile* file) {
  Init();
  m_file = file;
}

void MkFileStream::Init() {
  MkStream::Init();
  m_file = nullptr;
  m_size = -1;
  m_block.reset();
  m_blockSize = 0;
  ForgetAhead();
  m_blockEnd = 0;
}

void MkFileStream::Destroy() {
  // A file closed first, or one that cannot seek, has no place to go back to.
  try {
    GiveBackReadAhead();
  } catch (const vfileError&) {
  }
  ForgetAhead();
  m_block.reset();
  m_blockSize = 0;
  MkStream::Destroy();
}

void MkFileStream::GiveBackReadAhead() {
  if (AheadCount() == 0) {
    ForgetAhead();
    return;
  }
  std::int64_t position = m_blockEnd - static_cast<std::int64_t>(AheadCount());
  ForgetAhead();
  if (m_file && m_file->IsOpen()) m_file->Seek(position + 1);
}

bool MkFileStream::Refill() {
  ForgetAhead();
  std::int64_t start = m_file->Position();
  if (!m_block) {
    // One more than what is left, so the end is found in the same read; a file that has grown
    // since is read in more blocks.
    const std::int64_t left = std::max<std::int64_t>(GetSize() - start, 0) + 1;
    m_blockSize = static_cast<std::size_t>(std::clamp<std::int64_t>(left, kLeastBlock, kReadAhead));
    m_block = std::make_unique_for_overwrite<char[]>(m_blockSize);
  }
  std::size_t got = m_file->Read(m_block.get(), m_blockSize);
  m_ahead = m_block.get();
  m_aheadEnd = m_ahead + got;
  m_blockEnd = start + static_cast<std::int64_t>(got);
  return got > 0;
}

std::int64_t MkFileStream::GetPosition() {
  if (!m_file) return 0;
  if (AheadCount() > 0) return m_blockEnd - static_cast<std::int64_t>(AheadCount());
  return m_file->Position();
}

std::int64_t MkFileStream::GetSize() {
  if (!m_file) return 0;
  if (m_size < 0) m_size = m_file->Size();
  return m_size;
}

std::int64_t MkFileStream::BytesLeft() {
  return GetSize() - GetPosition();
}

std::int32_t MkFileStream::ReadBytes(void* buffer, std::int32_t count) {
  if (!m_file || count <= 0) return 0;
  auto* out = static_cast<char*>(buffer);
  auto wanted = static_cast<std::size_t>(count);
  std::size_t got = 0;
  while (got < wanted) {
    if (AheadCount() == 0) {
      // A long read skips the block: one copy, not two.
      if (wanted - got >= kReadAhead) {
        ForgetAhead();
        std::size_t direct = m_file->Read(out + got, wanted - got);
        got += direct;
        break;
      }
      if (!Refill()) break;
    }
    std::size_t step = std::min(wanted - got, AheadCount());
    std::memcpy(out + got, m_ahead, step);
    m_ahead += step;
    got += step;
  }
  // Single-byte readers of old still find the 255 they test at the end of the file; the
  // count answered is what tells the end.
  if (got == 0) out[0] = static_cast<char>(255);
  return static_cast<std::int32_t>(got);
}

void MkFileStream::Seek(std::int64_t position) {
  if (!m_file) return;
  ForgetAhead();
  m_file->Seek(position);
}

void MkFileStream::WriteBytes(const void* buffer, std::int32_t count) {
  if (!m_file || count <= 0) return;
  GiveBackReadAhead();
  m_size = -1;
  m_file->Write(buffer, static_cast<std::size_t>(count));
}
