// The start of a marked section: its status, and for an ignored section the skipping of its
// content up to the end that closes it, nested starts counted, so the ignored text gives no
// tokens. Of several status keywords IGNORE wins over CDATA, CDATA over RCDATA, RCDATA over
// INCLUDE and TEMP, whatever their order.
#pragma once

#include <cstdint>

#include "parser/MkXxCheck.h"

class MkXMarkedSectionStart : public MkXxCheck {
  VK_DECLARE_CLASS(MkXMarkedSectionStart)
 public:
  // The statuses, as reserved-name codes.
  static constexpr std::int16_t kCData = 603;
  static constexpr std::int16_t kIgnore = 618;
  static constexpr std::int16_t kInclude = 620;
  static constexpr std::int16_t kRCData = 641;
  static constexpr std::int16_t kTemp = 653;
  // The delimiters the skipping looks for: marked section start and end.
  static constexpr std::int16_t kMarkedSectionStartRole = 532;
  static constexpr std::int16_t kMarkedSectionEndRole = 517;

  MkXMarkedSectionStart() = default;

  void Init() override;
  void DoXCheck() override;
  virtual void ReadStatus();
  std::int16_t GetStatus() const { return m_status; }

 private:
  // Reads past the ignored content; the reading position is left before the closing end.
  void SkipIgnored();
  // XML: a CDATA section written "<![CDATA[" inside the document element, an INCLUDE or
  // IGNORE section only in an external entity; false after the fatal report.
  bool CheckXMLPlace();

  std::int16_t m_status = kInclude;
};
