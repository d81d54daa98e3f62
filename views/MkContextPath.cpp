/*
 * Keeps one clump's text equal to the element path of the last unit given. SetUnit decides whether
 * a rebuild is due, and BuildPath takes the text from MkContextVC, so the clump and the context
 * bar show the same path.
 */
#include "views/MkContextPath.h"

#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "views/MkClumpTags.h"
#include "views/MkContextVC.h"

VK_DEFINE_CLASS(MkContextPath, MkVClump)

void MkContextPath::BuildPath() {
  SetText(MkContextVC::ElementPath(m_unit, MkContextVC::AliasesShownBy(GetController())));
}

std::int32_t MkContextPath::SetUnit(MkDataDSU* unit, bool force) {
  VAREK_ASSERT(unit);
  const std::int16_t kind = unit->GetKind();
  const bool item = kind == MkUnitKind::kTextItem || kind == MkUnitKind::kFileRefItem || kind == MkUnitKind::kRefItem;
  auto* parent = vcast<MkDataDSU>(unit->GetParent());
  // An item has its parent's definition compared, so moving between two texts of one element gives
  // 0 unless forced.
  MkEddData* definition = item ? (parent ? parent->GetDefinition() : nullptr) : unit->GetDefinition();
  // Noted even when 0 is returned, so a later BuildPath starts from the latest unit.
  m_unit = unit;
  if (!force && definition == m_definition && kind == m_kind) return 0;
  m_definition = definition;
  m_kind = kind;
  BuildPath();
  return 1;
}

void MkContextPath::MeasureSize() { SetMeasured(kWidth, kHeight); }

void MkContextPath::SyncState() { SetDisplayState(MkClumpState::kShown); }

void MkContextPath::ApplyBorder() {
  vframe([&] { SetBorder(true); });
}
