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

 private:
  // Whether a quote read in `mode` opens an attribute value, where "%" is data; elsewhere a
  // literal is an entity value or an identifier.
  bool OpensAttributeValue(std::int32_t mode);
};
