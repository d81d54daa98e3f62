/*
 * Parses the field's text as a whole number inside an exception frame, so that a failed parse ends
 * in a beep and the stored fallback, not in an exception.
 */
#include "views/MkTextItem.h"

#include <string>

#include "foundation/base/MkGlobalMethods.h"
#include "kit/core/vexception.h"
#include "kit/core/vnumber.h"

VK_DEFINE_CLASS(MkTextItem, vtextitem)

void MkTextItem::Init() {
  vtextitem::Init();
  m_last = 0;
}

std::int32_t MkTextItem::GetIntegerValue() {
  std::int32_t value = 0;
  const vframeResult parsed = vframe([&] { value = vnumberParse(GetText()); });
  if (parsed) return value;
  MkBeep();
  SetIntegerText(m_last);
  return m_last;
}

void MkTextItem::SetIntegerText(std::int32_t value) {
  SetText(std::to_string(value));
}
