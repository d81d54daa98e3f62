/*
 * Holds one attribute value as an index, a state and a counted pointer to its text. A text coming
 * in gains a use through TakeUse and the one it replaces loses its use through LetGo, so instances
 * can share it. Read, SetValue and SetState assert that the instance is not marked shared.
 */
#include "dtd/MkAttInst.h"

#include <memory>
#include <string>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/core/vassert.h"

VK_DEFINE_CLASS(MkAttInst, MkSharedData)

static MkClassIdRegistrar s_idAttInst{MkClassId::kAttInst, &MkMakeObject<MkAttInst>};

MkAttInst::MkAttInst(std::uint16_t index, MkOwner<MkHandle> value, std::uint16_t state) : MkSharedData(nullptr) {
  m_index = index;
  m_value = value.release();
  TakeUse(m_value);
  m_state = state;
}

// The constructor gets no value because an owner would claim the text for this instance alone; the
// pointer is stored and counted afterwards.
MkAttInst* MkAttInst::SharingValue(std::uint16_t index, MkHandle* value, std::uint16_t state) {
  auto* instance = new MkAttInst(index, nullptr, state);
  instance->m_value = value;
  TakeUse(value);
  return instance;
}

void MkAttInst::TakeUse(MkHandle* value) {
  if (value) value->AddUse();
}

void MkAttInst::LetGo(MkHandle* value) {
  if (value && value->ReleaseUse() == 0) delete value;
}

void MkAttInst::Init() {
  MkSharedData::Init();
  m_index = 0;
  m_shared = false;
  LetGo(m_value);
  m_value = nullptr;
  m_state = 0;
}

void MkAttInst::Destroy() {
  MkSharedData::Destroy();
  LetGo(m_value);
  m_value = nullptr;
}

std::int16_t MkAttInst::GetClassId() const {
  return MkClassId::kAttInst;
}

// The copy starts out unmarked, so a clone of a shared instance may be changed.
MkAttInst* MkAttInst::Clone() {
  return new MkAttInst(m_index, MkAdopt<MkHandle>(m_value ? m_value->Clone() : nullptr), m_state);
}

void MkAttInst::Read(MkStream& stream) {
  VAREK_ASSERT(!m_shared);
  MkSharedData::Read(stream);
  // Write casts the index to signed: 40000 is stored as -25536, and this cast brings 40000 back.
  m_index = static_cast<std::uint16_t>(stream.ReadInt16());
  m_state = static_cast<std::uint16_t>(stream.ReadInt16());
  std::unique_ptr<std::string> text = stream.ReadString();
  LetGo(m_value);
  m_value = nullptr;
  if (text) {
    m_value = MkMake<MkHandle>(std::move(text)).release();
    TakeUse(m_value);
  }
}

void MkAttInst::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  stream.WriteInt16(static_cast<std::int16_t>(m_index));
  stream.WriteInt16(static_cast<std::int16_t>(m_state));
  // A handle without text is written like no handle at all, so it reads back as a null value.
  stream.WriteString(m_value ? m_value->GetText() : nullptr);
}

std::uint16_t MkAttInst::GetIndex() const {
  return m_index;
}

MkHandle* MkAttInst::GetValue() const {
  return m_value;
}

std::uint16_t MkAttInst::GetState() const {
  return m_state;
}

void MkAttInst::SetValue(MkOwner<MkHandle> value, std::uint16_t state) {
  VAREK_ASSERT(!m_shared);
  // Stored before the early return, so handing the same text in again still updates the state.
  m_state = state;
  // The text held already, handed in again: it stays, held once.
  if (value.get() == m_value) {
    (void)value.release();
    return;
  }
  LetGo(m_value);
  m_value = value.release();
  TakeUse(m_value);
}

void MkAttInst::SetState(std::uint16_t state) {
  VAREK_ASSERT(!m_shared);
  m_state = state;
}
