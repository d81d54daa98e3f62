/*
 * Looks names up in the table of predefined entities by exact match, so "LT" finds nothing.
 */
#include "parser/MkXGeneralEntRefXML.h"

#include "parser/MkXMLPredefinedEntities.h"

VK_DEFINE_CLASS(MkXGeneralEntRefXML, MkXGeneralEntRef)

std::int32_t MkXGeneralEntRefXML::PredefinedIndex(const std::string& name) {
  std::int32_t index = 0;
  for (const auto& pair : MkXMLPredefined::kEntities) {
    ++index;
    if (name == pair[0]) return index;
  }
  return 0;
}

const char* MkXGeneralEntRefXML::PredefinedText(const std::string& name) {
  const std::int32_t index = PredefinedIndex(name);
  // The index counts from 1, leaving 0 for not found: "amp" gives 5 and is read from row 4.
  return index > 0 ? MkXMLPredefined::kEntities[index - 1][1] : nullptr;
}
