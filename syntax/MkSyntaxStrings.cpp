/*
 * Passes list and entry unchanged to the resource lookup and returns its handle.
 */
#include "syntax/MkSyntaxStrings.h"

#include "foundation/base/MkResourceLookup.h"

namespace MkSyntaxStrings {

MkHandle* NewText(std::int32_t list, std::int32_t entry) { return MkResourceLookup::StringHandle(list, entry); }

}  // namespace MkSyntaxStrings
