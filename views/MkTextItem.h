// A numeric entry field of the dialogs, made from their layouts through the class registry: it
// answers its text as a whole number, and a text that is none beeps and brings the last valid
// value back.
#pragma once

#include <cstdint>

#include "kit/gui/vtextitem.h"

class MkTextItem : public vtextitem {
  VK_DECLARE_CLASS(MkTextItem)
 public:
  MkTextItem() = default;
  void Init() override;

  std::int32_t GetLastValue() const { return m_last; }
  void SetLastValue(std::int32_t value) { m_last = value; }
  // The text as a number; a text that is none shows the last valid value again and answers it.
  virtual std::int32_t GetIntegerValue();
  // The number in decimal; the last valid value stays.
  virtual void SetIntegerText(std::int32_t value);

 private:
  std::int32_t m_last = 0;
};
