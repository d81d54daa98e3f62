// A delimiter of the XML grammar: the XML modes follow the markup it opens or closes.
#pragma once

#include "parser/MkDelimData.h"

class MkSGMLDataToken;

class MkDelimDataXML : public MkDelimData {
  VK_DECLARE_CLASS(MkDelimDataXML)
 public:
  MkDelimDataXML() = default;

  // A tag close outside a tag is reported (137) and leaves the modes as they are.
  void SwitchMode(std::int16_t role) override;
  virtual void SwitchModeForToken(MkSGMLDataToken* token);
};
