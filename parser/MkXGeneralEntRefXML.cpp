#include "parser/MkXGeneralEntRefXML.h"

VK_DEFINE_CLASS(MkXGeneralEntRefXML, MkXGeneralEntRef)

namespace {

constexpr const char* kXMLPredefinedEntities[][2] = {
    {"lt", "<"}, {"gt", ">"}, {"apos", "'"}, {"quot", "\""}, {"amp", "&"},
};

}  // namespace

std::int32_t MkXGeneralEntRefXML::PredefinedIndex(const std::string& name) {
  std::int32_t index = 0;
  for (const auto& pair : kXMLPredefinedEntities) {
    ++index;
    if (name == pair[0]) return index;
  }
  return 0;
}

const char* MkXGeneralEntRefXML::PredefinedText(const std::string& name) {
  const std::int32_t index = PredefinedIndex(name);
  return index > 0 ? kXMLPredefinedEntities[index - 1][1] : nullptr;
}
