/*
 * Serves a text and a title held in memory through the file reference interface; the read methods
 * hand out fresh copies, while a stream is opened on the held handle itself.
 */
#include "foundation/files/MkMemoryFileRef.h"

#include <string_view>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"

VK_DEFINE_CLASS(MkMemoryFileRef, MkFileRef)

namespace {
// No handle and a handle without text both give null; an empty text still gives a new handle.
MkHandle* CopyOf(const MkHandle* handle) {
  return handle && handle->GetText() ? new MkHandle(std::string_view(*handle->GetText())) : nullptr;
}
}  // namespace

MkMemoryFileRef::MkMemoryFileRef(MkHandle* text, MkHandle* title) : MkFileRef(nullptr, kMkUnset, nullptr, 0) {
  m_text = text;
  m_title = title;
}

void MkMemoryFileRef::Init() {
  MkFileRef::Init();
  m_text = nullptr;
  m_title = nullptr;
}

MkHandle* MkMemoryFileRef::ReadTextAll() {
  return CopyOf(m_text);
}

MkHandle* MkMemoryFileRef::GetFileTitle() {
  return CopyOf(m_title);
}

MkStream* MkMemoryFileRef::OpenStreamByName(const MkHandle*) {
  return m_text ? new MkHandleStream(m_text) : nullptr;
}

MkStream* MkMemoryFileRef::OpenStream(std::intptr_t) { return OpenStreamByName(nullptr); }
