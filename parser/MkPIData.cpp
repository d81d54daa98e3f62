/*
 * Reads as MkCharData does, with its own error for unterminated data.
 */
#include "parser/MkPIData.h"

#include "parser/MkParseCodes.h"

VK_DEFINE_CLASS(MkPIData, MkCharData)

void MkPIData::Init() {
  MkCharData::Init();
  SetUnterminatedError(static_cast<std::int16_t>(MkParseError::kPIUnterminated));
}
