/*
 * Joins a kit text tag to a control and a type, and reaches the piece's data through that
 * control's model.
 */
#include "foundation/document/MkCompoundTag.h"

#include "foundation/base/MkVControl.h"
#include "foundation/ports/MkDataView.h"

MkCompoundTag::MkCompoundTag(MkVControl* control, std::int32_t type) : m_type(type) {
  SetPieceControl(control);
  m_tag.SetName(vnameIntern(kTagName));
  // Embedded items and references start closed; m_type is already set when IsEmbedded reads it.
  m_tag.SetFlags(vtextTag::kFlagTag | (IsEmbedded() ? vtextTag::kFlagClosed : 0));
}

void MkCompoundTag::SetPieceControl(MkVControl* control) {
  m_control = control;
  // Renewed together with the pointer, so the watch follows the current control.
  m_life = control ? control->LifeToken().Watch() : MkLifeWatch();
}

MkSharedData* MkCompoundTag::GetPieceData() const {
  MkVControl* control = GetPieceControl();
  return control ? control->GetModel() : nullptr;
}

bool MkCompoundTag::IsEmbedded() const {
  return m_type == MkViewKind::kEmbeddedItem || m_type == MkViewKind::kReference;
}

void MkCompoundTag::SetClosed(bool closed) {
  std::uint32_t flags = m_tag.GetFlags() & ~vtextTag::kFlagClosed;
  m_tag.SetFlags(closed ? flags | vtextTag::kFlagClosed : flags);
}
