// An end tag: it closes the open element it names. XML omits no tags: the name must be the
// open element's, and the element's content must be complete.
#pragma once

#include <cstdint>

#include "parser/MkXTag.h"

class MkXEndTag : public MkXTag {
  VK_DECLARE_CLASS(MkXEndTag)
 public:
  MkXEndTag() = default;

  virtual void CheckEndTag();
  // The end of the document: an element still open lacks its end tag, which XML never omits.
  virtual void CloseAtDocumentEnd();
  // Where the end of the document is reported: the reading position.
  std::int32_t DocumentEndPosition() const;
};
