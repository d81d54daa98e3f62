// What a document's views ask of their document controller: whether it shows its file breaks,
// the key of an Elements or Insert menu item, and the page area its views are laid out in. The
// application's document controller implements it; a controller that does not (views on their
// own) shows file breaks, takes no key and gives no page area.
#pragma once

#include <cstdint>

#include "kit/core/vrect.h"

class MkDocumentViewQueries {
 public:
  virtual std::int32_t ShowsFileBreaks() const = 0;
  // True when an item has the key.
  virtual bool KeyCommand(std::int32_t keyValue) = 0;
  virtual vsize GetPageArea() = 0;

 protected:
  ~MkDocumentViewQueries() = default;
};
