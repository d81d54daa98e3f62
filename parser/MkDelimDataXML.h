// A delimiter of the XML grammar: the XML modes follow the markup it opens or closes.
#pragma once

#include <cstdint>

#include "parser/MkDelimData.h"

class MkSGMLDataToken;

class MkDelimDataXML : public MkDelimData {
  VK_DECLARE_CLASS(MkDelimDataXML)
 public:
  MkDelimDataXML() = default;

  // A tag close outside a tag is reported (137) and leaves the modes as they are.
  void SwitchMode(std::int16_t role) override;
  virtual void SwitchModeForToken(MkSGMLDataToken* token);

  // The move of the modes for a delimiter of the role read at `level`, whose clause would sit
  // in `above`: what a clause of this class does without one. Does nothing where the delimiter
  // would be reported (see `ClosesOutsideTag`).
  static void SwitchModes(MkRecogModes* modes, std::int16_t role, std::int32_t level, MkClause* above);
  // Whether the delimiter of the role, read now, is a tag close outside a tag.
  static bool ClosesOutsideTag(MkRecogModes* modes, std::int16_t role);

 private:
  // Whether a quote read in `mode` opens an attribute value, where "%" is data; elsewhere a
  // literal is an entity value or an identifier.
  static bool OpensAttributeValue(std::int32_t mode, MkClause* above);
};
