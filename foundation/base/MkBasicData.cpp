/*
 * Keeps the use and change counts that the data classes build on, and gives the storage, text and
 * document hooks empty bodies, so a subclass overrides just what it needs. MarkChanged raises both
 * the object's own count and a count for the thread.
 */
#include "foundation/base/MkBasicData.h"

#include "foundation/base/MkOwner.h"

#include "foundation/base/MkClassIds.h"
#include "kit/core/vsentinel.h"

VK_DEFINE_CLASS(MkBasicData, MkObject)

namespace {
// ClearChanged does not lower this count, so callers compare two readings of it rather than test
// for 0.
thread_local std::uint64_t t_marksMade = 0;
}  // namespace

void MkBasicData::Init() {
  MkObject::Init();
  m_uses = 0;
  m_changes = 0;
}

void MkBasicData::Destroy() { MkObject::Destroy(); }

void MkBasicData::DeleteSelf() { delete this; }

void MkBasicData::DeleteTree(std::intptr_t) { delete this; }

std::int16_t MkBasicData::GetClassId() const { return kMkNone; }

MkBasicData* MkBasicData::Clone() {
  return MkMake<MkBasicData>().release();
}

void MkBasicData::Read(MkStream&) {}

void MkBasicData::Write(MkStream&) {}

void MkBasicData::WriteText(MkStream&) {}

void MkBasicData::Reserved1(std::intptr_t, std::intptr_t) {}

void MkBasicData::WriteTextVia(std::intptr_t, MkStream& stream, std::intptr_t) { WriteText(stream); }

void MkBasicData::CheckBeforeGenerate(std::int32_t, MkManager*) {}

void MkBasicData::SaveReferenced(std::int32_t, MkManager*) {}

void MkBasicData::Reserved2(std::intptr_t, std::intptr_t) {}

MkBasicData* MkBasicData::GetPrincipal() { return this; }

void MkBasicData::ClearChanged() { m_changes = 0; }

void MkBasicData::AddUse() { ++m_uses; }

std::int32_t MkBasicData::ReleaseUse() {
  // A release without a matching use leaves the count at 0 instead of making it negative.
  if (m_uses > 0) --m_uses;
  return m_uses;
}

void MkBasicData::MarkChanged(std::int32_t, MkBasicData*) {
  ++m_changes;
  ++t_marksMade;
}

std::uint64_t MkBasicData::MarksMade() { return t_marksMade; }

bool MkBasicData::IsChanged() { return m_changes != 0; }
