#include "dtd/MkEntityLiteral.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/document/MkOutputEscapes.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

namespace {
std::string_view Delimiter(MkDocSyntaxMgr& syntax, std::int16_t role, std::string_view usual) {
  MkHandle* text = syntax.GetDelimiterString(role);
  return text && text->IsNotEmpty() ? std::string_view(*text->GetText()) : usual;
}
}  // namespace

void MkAppendLiteral(MkHandle& out, MkDocSyntaxMgr& syntax, std::string_view text, bool references) {
  std::string_view lit = Delimiter(syntax, MkDelimRole::kLit, "\"");
  std::string_view lita = Delimiter(syntax, MkDelimRole::kLita, "'");
  std::string_view open = lit;
  std::string value(text);
  if (value.find(lit) != std::string::npos) {
    if (value.find(lita) == std::string::npos || !references) {
      open = lita;
    } else {
      std::string reference;
      for (unsigned char c : lit)
        reference += std::string(Delimiter(syntax, MkDelimRole::kCro, "&#")) + std::to_string(c) +
                     std::string(Delimiter(syntax, MkDelimRole::kRefc, ";"));
      for (std::size_t at = value.find(lit); at != std::string::npos;
           at = value.find(lit, at + reference.size()))
        value.replace(at, lit.size(), reference);
    }
  }
  out.AppendText(open);
  out.AppendText(std::string_view(value));
  out.AppendText(open);
}

void MkAppendEntityValue(MkHandle& out, MkDocSyntaxMgr& syntax, std::string_view text) {
  // An XML file is UTF-8: an entity value takes a byte that is no UTF-8 as a reference.
  if (syntax.IsXML())
    MkAppendLiteral(out, syntax, MkOutputEscapes::UTF8Text(text), true);
  else
    MkAppendLiteral(out, syntax, text, true);
}
