// The resource texts of the markup syntax: reserved names, keywords, delimiter strings and
// clause names, fetched by string list (MkResourceLists) and entry.
#pragma once

#include <cstdint>

class MkHandle;

namespace MkSyntaxStrings {

// A new handle (the caller owns it) with the text of entry `entry` of string list `list` in the
// current resource tree; an empty text when there is none.
MkHandle* NewText(std::int32_t list, std::int32_t entry);

}  // namespace MkSyntaxStrings
