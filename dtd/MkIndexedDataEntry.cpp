/*
 * Ties a data object to one owned key handle, which is released before the base is destroyed.
 */
#include "dtd/MkIndexedDataEntry.h"

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkIndexedDataEntry, MkData)

void MkIndexedDataEntry::Init() {
  MkData::Init();
  m_key = nullptr;
}

void MkIndexedDataEntry::Destroy() {
  SetKey(nullptr);
  MkData::Destroy();
}

std::int16_t MkIndexedDataEntry::GetClassId() const {
  return kMkNone;
}

void MkIndexedDataEntry::WriteText(MkStream& stream) {
  if (m_key) m_key->WriteText(stream);
  stream.WriteTerminator(kMkTermCRLF);
}

void MkIndexedDataEntry::SetKey(MkOwner<MkHandle> key) {
  // Handed its own key, the entry must release the parameter, or that would delete the handle
  // m_key still points to.
  if (key == m_key)
    (void)key.release();
  else
    m_key = std::move(key);
}

bool MkIndexedDataEntry::KeyEquals(const MkHandle* text) const {
  return m_key && text && m_key->Compare(text) == 0;
}
