/*
 * Pairs element kinds with styles by number. Rebuild looks up each kind's value among the styles
 * and assigns the position it finds, while Apply goes the other way and stores the current style's
 * number as the current kind's value.
 */
#include "views/MkStyleMmiData.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkItem.h"
#include "views/MkVarekEl.h"

VK_DEFINE_CLASS(MkStyleMmiData, MkMmiData)

MkStyleMmiData::MkStyleMmiData(MkIList* kinds, MkIList* styles) : MkMmiData(kinds, styles) {
  Rebuild();
}

MkVarekEl* MkStyleMmiData::CurrentKind() {
  MkItem* entry = CurrentItem();
  return entry ? vcast<MkVarekEl>(entry->GetObject()) : nullptr;
}

void MkStyleMmiData::Apply() {
  MkVarekEl* kind = CurrentKind();
  MkItem* style = CurrentValue();
  if (!kind || !style) {
    MkBeep();
    return;
  }
  kind->SetValue(static_cast<std::int16_t>(style->GetNumber()));
}

void MkStyleMmiData::Rebuild() {
  MkIList* kinds = FirstList();
  MkIList* styles = SecondList();
  if (!kinds || !styles) return;
  // Saved before the loop and set again after it, so that a rebuild ends on the entry it began
  // with.
  const std::int32_t current = CurrentPosition();
  for (std::int32_t p = 1; p <= kinds->Count(); ++p) {
    auto* kind = vcast<MkVarekEl>(kinds->ObjectAt(p));
    const std::int32_t style = kind ? styles->PositionOfNumber(kind->GetValue()) : 0;
    // Positions count from 1; an entry without a kind gets 0 and is not assigned.
    if (style > 0) Assign(p, style);
  }
  SetCurrent(current);
}
