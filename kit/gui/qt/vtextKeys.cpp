/*
 * Turns a key pressed with the command modifier, and without Alt, into a text view command; codes
 * are matched in lower case, so 'Z' gives 0.
 */
#include "kit/gui/qt/vtextKeys.h"

#include "kit/core/vkeystroke.h"
#include "kit/gui/vtextview.h"

namespace vtextKeys {

int SelectorOf(const vkeystroke& key) {
  if (!key.Has(vkey::kCommand) || key.Has(vkey::kAlt)) return 0;
  switch (key.code) {
    case 'z': return vtextview::kUndo;
    case 'x': return vtextview::kCut;
    case 'c': return vtextview::kCopy;
    case 'v': return vtextview::kPaste;
    case 'a': return vtextview::kSelectAll;
    default: return 0;
  }
}

}  // namespace vtextKeys
