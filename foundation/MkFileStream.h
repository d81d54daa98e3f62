// An object stream over an open kit file: reads and writes go straight to the file's own
// buffered handle.
#pragma once

#include "foundation/MkStream.h"

class vfile;

class MkFileStream : public MkStream {
  VK_DECLARE_CLASS(MkFileStream)
 public:
  MkFileStream() = default;
  // Over `file`, which the stream does not own; Init included.
  explicit MkFileStream(vfile* file);

  void Init() override;

  // 0-based: the number of bytes in front of the next byte read.
  std::int64_t GetPosition() override;
  std::int64_t GetSize() override;
  std::int32_t ReadBytes(void* buffer, std::int32_t count) override;
  // 1-based, as the file seeks.
  void Seek(std::int64_t position) override;
  void WriteBytes(const void* buffer, std::int32_t count) override;

  vfile* GetFile() const { return m_file; }

 private:
  vfile* m_file = nullptr;  // not owned
  // The size, learnt once while reading: only this stream touches the file while it lives.
  std::int64_t m_size = -1;
};
