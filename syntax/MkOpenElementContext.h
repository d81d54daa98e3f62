// What the SGML recognition modes ask of the parse's document context: the declared content
// of the element open in the parse.
#pragma once

#include <cstdint>

// The parse's document context implements it; the modes only hold it (not owned).
class MkOpenElementContext {
 public:
  // The content type code of the open element (the document element when none is open);
  // 0 when there is no element definition to ask.
  virtual std::int32_t OpenElementContentType() = 0;

 protected:
  ~MkOpenElementContext() = default;
};
