/*
 * Chooses between the hexadecimal and the decimal form of a reference and leaves the conversion to
 * MkXCharRef.
 */
#include "parser/MkXCharRefXML.h"

#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXCharRefXML, MkXCharRef)

void MkXCharRefXML::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  if (!token) return;
  if (MkSGMLDataToken* hex = FindFirst(token, kNameTokenCode)) {
    HexCharRef(hex);
  } else if (MkSGMLDataToken* number = FindFirst(token, kCharNumberCode)) {
    CharRefByNumber(number);
  }
}

void MkXCharRefXML::HexCharRef(MkSGMLDataToken* node) {
  const std::string written = StringOf(node);
  // Only a small "x" marks the form: "x41" is read as 65, while "X41" becomes -1 and is reported.
  const bool marked = !written.empty() && written[0] == 'x';
  AddCodePoint(marked ? ReadNumber(written.substr(1), true) : -1, node, written);
}
