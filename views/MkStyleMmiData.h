// The match of the style manager's element kinds to its styles (the name index, numbered by
// style id): the style of an element kind is its value.
#pragma once

#include "foundation/document/MkMmiData.h"

class MkVarekEl;

class MkStyleMmiData : public MkMmiData {
  VK_DECLARE_CLASS(MkStyleMmiData)
 public:
  MkStyleMmiData() = default;
  // The kinds (entries: name, id, kind) and the name index; neither owned.
  MkStyleMmiData(MkIList* kinds, MkIList* styles);

  // The current kind takes the current style; the beep without either.
  void Apply() override;
  void Rebuild() override;
  MkVarekEl* CurrentKind();
};
