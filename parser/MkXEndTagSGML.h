// The end tag of an SGML document: it closes the open element it names and, as their omitted
// end tags would, every open element inside it, each checked complete and free to omit its end
// tag. An empty end tag closes the open element. In CDATA or RCDATA content any end tag but the
// element's own is text. The end of the document closes what is still open.
#pragma once

#include <cstdint>

#include "parser/MkXEndTag.h"

class MkEddData;
class MkRecogModes;

class MkXEndTagSGML : public MkXEndTag {
  VK_DECLARE_CLASS(MkXEndTagSGML)
 public:
  static constexpr std::int32_t kFound = 0;
  static constexpr std::int32_t kNotOpen = 6;
  // What closes the open elements at the end, in the report of one that is incomplete.
  static constexpr const char* kEndOfDocumentText = "End of document";

  MkXEndTagSGML() = default;

  void DoXCheck() override { CheckEndTag(); }
  void CheckEndTag() override;
  // 0 when the named element is open (it is then the current unit), 6 when none is. The
  // elements inside it close as their omitted end tags would: complete, and only where their
  // declarations let the end tags be omitted.
  virtual std::int32_t FindOpenElement();
  // The end of the document closes every element still open in the same way.
  void CloseAtDocumentEnd() override;
  // The mode of the content of an element of that definition, for a tag opened in `mode`; the
  // mode itself when the content has no mode of its own.
  static std::int32_t ContentModeFor(MkEddData* definition, std::int32_t mode);
  // The top of the mode stack follows the element that is open after a tag.
  static void FollowOpenElement(MkRecogModes* modes, MkEddData* definition);
};
