// The character data of element content and of attribute-value literals: text up to the next
// delimiter the current mode recognises. The production's check runs on the token.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
  bool IsDelimiterFirstChar(std::uint8_t ch) const { return IsFirstOf(m_firsts, ch); }

  // The first characters of a mode's delimiters, as the modes give them; 0 ends them.
  using Firsts = std::array<std::uint8_t, 35>;
  static bool IsFirstOf(const Firsts& firsts, std::uint8_t ch);
  // How many bytes at the start of `run` data content takes at once in the mode whose
  // delimiters begin with `firsts`: neither a delimiter character nor a first, and significant.
  static std::size_t PlainPrefix(std::string_view run, std::int32_t mode, MkCharVerify* tables,
                                 const Firsts& firsts);

 private:
  // Whether a run of data takes the byte at once (what the run scan asks of each byte).
  static bool IsPlain(std::uint8_t byte, MkCharVerify* tables, const Firsts& firsts);

  std::int32_t m_mode = 33;
  Firsts m_firsts{};
};
