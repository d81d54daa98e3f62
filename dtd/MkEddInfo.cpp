#include "dtd/MkEddInfo.h"

#include "syntax/MkXMLDelimiterTable.h"

VK_DEFINE_CLASS(MkEddInfo, MkSharedData)

MkHandle* MkEddInfo::DelimiterString(std::int32_t role) { return MkXMLDelimiterTable::StringOf(role); }

MkHandle* MkEddInfo::AttributeSpecText(MkList*, std::int32_t, MkElement*) { return nullptr; }

MkHandle* MkEddInfo::HTMLMapElement(MkEddData*) { return nullptr; }

MkHandle* MkEddInfo::HTMLTagForNode(MkEddData*) { return nullptr; }

std::uint8_t MkEddInfo::FunctionCharacter(std::int32_t) { return 0; }

MkHandle* MkEddInfo::HTMLMapText(const MkHandle*) { return nullptr; }
