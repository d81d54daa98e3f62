// An edit request with its context: a number (the segment) and two values
// (the caret position and the text length).
#pragma once

#include <cstdint>

#include "foundation/base/MkMachineData.h"

class MkMDEditContext : public MkMachineData {
  VK_DECLARE_CLASS(MkMDEditContext)
 public:
  MkMDEditContext() = default;
  // The number goes into the number field.
  MkMDEditContext(std::int32_t number, std::int32_t first, std::int32_t second);


  std::int32_t GetSecondValue() const { return m_second; }
  std::int32_t GetFirstValue() const { return m_first; }
  std::int32_t GetNumberValue() const { return GetNumber(); }

 private:
  std::int32_t m_first = 0;
  std::int32_t m_second = 0;
};
