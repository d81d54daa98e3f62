// The system clipboard's text, the one the text views cut, copy and paste.
#pragma once

#include <string>

class vclipboard {
 public:
  // UTF-8; empty when the clipboard holds no text.
  static std::string GetText();
  static void SetText(const std::string& text);
};
