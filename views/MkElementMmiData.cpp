/*
 * Pairs each element with the kind whose number equals its content colour, and on Apply writes the
 * current kind's number back to the current element.
 */
#include "views/MkElementMmiData.h"

#include "dtd/MkElement.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkItem.h"

VK_DEFINE_CLASS(MkElementMmiData, MkMmiData)

MkElementMmiData::MkElementMmiData(MkIList* elements, MkIList* kinds) : MkMmiData(elements, kinds) {
  Rebuild();
}

MkElement* MkElementMmiData::CurrentElement() {
  MkItem* entry = CurrentItem();
  return entry ? vcast<MkElement>(entry->GetObject()) : nullptr;
}

void MkElementMmiData::Apply() {
  MkElement* element = CurrentElement();
  MkItem* kind = CurrentValue();
  if (!element || !kind) {
    MkBeep();
    return;
  }
  element->SetContentColour(kind->GetNumber());
}

void MkElementMmiData::Rebuild() {
  MkIList* elements = FirstList();
  MkIList* kinds = SecondList();
  if (!elements || !kinds) return;
  const std::int32_t current = CurrentPosition();
  for (std::int32_t p = 1; p <= elements->Count(); ++p) {
    auto* element = vcast<MkElement>(elements->ObjectAt(p));
    const std::int32_t kind = element ? kinds->PositionOfNumber(element->GetContentColour()) : 0;
    // Positions count from 1, so 0 marks an entry without an element; it and a colour that yields
    // no positive position get no assignment here.
    if (kind > 0) Assign(p, kind);
  }
  SetCurrent(current);
}
