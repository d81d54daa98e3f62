// The keys of the kit's text commands, shared by text items and text views.
#pragma once

struct vkeystroke;

namespace vtextKeys {
// The text command (vtextview::kUndo to kSelectAll) a key issues, as every
// text field has them on the Ctrl key; 0 for any other key.
int SelectorOf(const vkeystroke& key);
}  // namespace vtextKeys
