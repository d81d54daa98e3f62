// The character data of element content and of attribute-value literals: text up to the next
// delimiter the current mode recognises. The production's check runs on the token.
#pragma once

#include <array>
#include <cstdint>

#include "parser/MkSGMLComplexData.h"

class MkCharVerify;

class MkDataContent : public MkSGMLComplexData {
  VK_DECLARE_CLASS(MkDataContent)
 public:
  MkDataContent() = default;

  void Init() override;
  // The first characters of the current mode's delimiters, refreshed when the mode changed.
  void DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) override;
  // Numbered with location, not a syntax fault.
  void ReportSyntaxError(std::int32_t number, std::int32_t severity) override;
  // A character the syntax does not allow is reported (104) and kept as read.
  std::int16_t Recognise() override;
  bool IsDelimiterFirstChar(std::uint8_t ch) const;
  // Whether a run of data takes the byte at once (what the run scan asks of each byte).
  bool IsPlain(std::uint8_t byte, MkCharVerify* tables);

 private:
  std::int32_t m_mode = 33;
  std::array<std::uint8_t, 35> m_firsts{};
};
