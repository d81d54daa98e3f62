// The match of a DTD's elements to the style manager's element kinds: the element kind of an
// element is its content colour code.
#pragma once

#include "foundation/document/MkMmiData.h"

class MkElement;

class MkElementMmiData : public MkMmiData {
  VK_DECLARE_CLASS(MkElementMmiData)
 public:
  MkElementMmiData() = default;
  // The elements (entries: name, id, element) and the kinds (name, id, kind); neither owned.
  MkElementMmiData(MkIList* elements, MkIList* kinds);

  // The current element takes the current kind; the beep without either.
  void Apply() override;
  void Rebuild() override;
  MkElement* CurrentElement();
};
