// The resource texts of the markup syntax: reserved names, keywords, delimiter strings and
// clause names, fetched by string list and entry.
#pragma once

#include <cstdint>

class MkHandle;

namespace MkSyntaxStrings {

inline constexpr std::int32_t kReservedNamesList = 1200;  // kSGMLKeywords_varRsrc
inline constexpr std::int32_t kKeywordsList = 1201;       // kSGMLKeywords_fxdRsrc
inline constexpr std::int32_t kDelimitersList = 1202;     // kSGMLDelimitersRsrc
inline constexpr std::int32_t kClausesList = 1203;        // kSGMLClauses
inline constexpr std::int32_t kXMLKeywordsList = 1212;    // kXMLKeywordsRsrc

// A new handle (the caller owns it) with the text of entry `entry` of string list `list`, taken
// through the global resource manager; when none has been made yet, through a resource manager
// over the current resource tree, so the words are the same before the application starts.
MkHandle* NewText(std::int32_t list, std::int32_t entry);

}  // namespace MkSyntaxStrings
