// Interned names: one table of texts, each handed out once as a stable
// pointer, so names compare by identity.
#pragma once

#include <string>
#include <string_view>

// An interned name: null or a pointer into the name table.
using vname = const char*;

// The one interned pointer for `text`; interned on first use.
vname vnameIntern(std::string_view text);
// The interned pointer for `text` when it was interned before, else null.
vname vnameFind(std::string_view text);
