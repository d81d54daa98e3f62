/*
 * Holds one attribute's index, value and state, and moves them to and from a stream. The object
 * owns the value handle: the constructor and SetValue take it over, Clone gives the copy a handle
 * of its own, and Destroy deletes it.
 */
#include "foundation/MkAttInst.h"

#include <memory>
#include <string>

#include "foundation/MkClassIds.h"
#include "foundation/MkHandle.h"
#include "foundation/MkObjectFactory.h"
#include "foundation/MkStream.h"

VK_DEFINE_CLASS(MkAttInst, MkSharedData)

static MkClassIdRegistrar s_idAttInst{MkClassId::kAttInst, &MkMakeObject<MkAttInst>};

MkAttInst::MkAttInst(std::int16_t index, MkHandle* value, std::int16_t state) : MkSharedData(nullptr) {
  m_index = index;
  m_value = value;  // ownership passes
  m_state = state;
}

void MkAttInst::Init() {
  MkSharedData::Init();
  m_index = 0;
  m_value = nullptr;
  m_state = 0;
}

void MkAttInst::Destroy() {
  MkSharedData::Destroy();
  MkObject::Delete(m_value);
  m_value = nullptr;
}

std::int16_t MkAttInst::GetClassId() const { return MkClassId::kAttInst; }

MkAttInst* MkAttInst::Clone() { return new MkAttInst(m_index, m_value ? m_value->Clone() : nullptr, m_state); }

void MkAttInst::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  // The order index, state, text has to stay the same as in Write.
  m_index = stream.ReadInt16();
  m_state = stream.ReadInt16();
  std::unique_ptr<std::string> text = stream.ReadString();
  // A null string gives a null value, which stays distinct from empty text. SetValue also frees
  // any value held before.
  SetValue(text ? new MkHandle(std::move(text)) : nullptr, m_state);
}

void MkAttInst::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  stream.WriteInt16(m_index);
  stream.WriteInt16(m_state);
  stream.WriteString(m_value ? m_value->GetText() : nullptr);
}

std::int16_t MkAttInst::GetIndex() const { return m_index; }

MkHandle* MkAttInst::GetValue() const { return m_value; }

std::int16_t MkAttInst::GetState() const { return m_state; }

void MkAttInst::SetValue(MkHandle* value, std::int16_t state) {
  m_state = state;
  // Setting the same handle again changes only the state; going on would delete the handle about
  // to be kept.
  if (value == m_value) return;
  MkObject::Delete(m_value);
  m_value = value;  // ownership passes
}

void MkAttInst::SetState(std::int16_t state) { m_state = state; }
