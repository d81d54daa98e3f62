// The text commands' keys, which text items and text views share.
#include "kit/gui/qt/vtextKeys.h"

#include <gtest/gtest.h>

#include "kit/core/vkeystroke.h"
#include "kit/gui/vtextview.h"

namespace {

struct KeyCase {
  const char* key;
  // Zero when the key issues no command.
  int selector;
};

TEST(vtextKeys, CtrlLettersIssueTheTextCommandsAndNothingElseDoes) {
  // Cmd counts as Ctrl, but Alt held along with Ctrl makes it another key, and a Ctrl letter
  // without a text command gives 0 as well.
  const KeyCase cases[] = {
      {"Ctrl+Z", vtextview::kUndo},  {"Ctrl+X", vtextview::kCut},  {"Ctrl+C", vtextview::kCopy},
      {"Ctrl+V", vtextview::kPaste}, {"Ctrl+A", vtextview::kSelectAll},
      {"Cmd+Z", vtextview::kUndo},   {"Alt+Ctrl+Z", 0},            {"Ctrl+Q", 0},
      {"Alt+C", 0},                  {"Return", 0},
  };
  for (const KeyCase& each : cases) {
    std::optional<vkeystroke> key = vkeystroke::FromText(each.key);
    ASSERT_TRUE(key) << each.key;
    EXPECT_EQ(vtextKeys::SelectorOf(*key), each.selector) << each.key;
  }
  // The same letter as in Ctrl+Z, without the modifier: it has to reach the text as a character.
  EXPECT_EQ(vtextKeys::SelectorOf(vkeystroke::ForChar('z')), 0) << "a plain letter is typed";
}

}  // namespace
