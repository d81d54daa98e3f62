// The DTD model of a document; so far only what the element-definition nodes ask of it for
// their tags and the texts ask of it: delimiter strings, the attribute texts of start tags, the
// HTML mapping and the function characters.
#pragma once

#include <cstdint>

#include "foundation/MkSharedData.h"

class MkEddData;
class MkElement;
class MkHandle;
class MkList;

class MkEddInfo : public MkSharedData {
  VK_DECLARE_CLASS(MkEddInfo)
 public:
  MkEddInfo() = default;

  // The string of a delimiter role, not a copy (the caller appends it); null for a role that
  // has none. Until models hold a document syntax of their own these are the XML syntax's.
  virtual MkHandle* DelimiterString(std::int32_t role);
  // A new handle with the attribute text that follows the element name in a
  // start tag for the output code, or null; the caller deletes it. Null while the model has
  // no attribute-list set.
  virtual MkHandle* AttributeSpecText(MkList* instances, std::int32_t code, MkElement* element);
  // The additional HTML start text that the HTML map gives the node's element, a new handle
  // or null. Null while there is no HTML map.
  virtual MkHandle* HTMLMapElement(MkEddData* node);
  // The HTML tag name that the HTML map gives the node's element, a new handle or null. Null
  // while there is no HTML map.
  virtual MkHandle* HTMLTagForNode(MkEddData* node);
  // The lowest character code of a function class (263 record end, 264 record start, 265
  // space); 0 without a syntax.
  virtual std::uint8_t FunctionCharacter(std::int32_t charClass);
  // A new handle with the HTML form that the HTML map gives a text, or null. Null while there
  // is no HTML map.
  virtual MkHandle* HTMLMapText(const MkHandle* text);
};
