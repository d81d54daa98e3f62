#include "foundation/MkFileStream.h"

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
}

std::int64_t MkFileStream::GetPosition() { return m_file ? m_file->Position() : 0; }

std::int64_t MkFileStream::GetSize() {
  if (!m_file) return 0;
  if (m_size < 0) m_size = m_file->Size();
  return m_size;
}

std::int32_t MkFileStream::ReadBytes(void* buffer, std::int32_t count) {
  if (!m_file || count <= 0) return 0;
  std::size_t got = m_file->Read(buffer, static_cast<std::size_t>(count));
  // Single-byte readers of old still find the 255 they test at the end of the file; the
  // count answered is what tells the end.
  if (got == 0) static_cast<unsigned char*>(buffer)[0] = 255;
  return static_cast<std::int32_t>(got);
}

void MkFileStream::Seek(std::int64_t position) {
  if (m_file) m_file->Seek(position);
}

void MkFileStream::WriteBytes(const void* buffer, std::int32_t count) {
  if (!m_file || count <= 0) return;
  m_size = -1;
  m_file->Write(buffer, static_cast<std::size_t>(count));
}
