/*
 * Turns a text into the quoted literal of a declaration, written with the delimiters of the
 * document syntax. For an entity value, the text first has its '&', '%' and, in XML, CR replaced
 * by character references where reading would change them, then the quotes are chosen around the
 * result. Other literals go straight to the quoting step. The order matters: quoting adds
 * references of its own, and their '&' must not be escaped again.
 */
#include "dtd/MkEntityLiteral.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkOutputEscapes.h"

namespace {
std::string_view Delimiter(MkDocSyntaxMgr& syntax, std::int16_t role, std::string_view usual) {
  MkHandle* text = syntax.GetDelimiterString(role);
  // The view borrows the handle's characters, so that text must stay unchanged while the result is
  // in use. A missing or empty delimiter falls back to the usual one.
  return text && text->IsNotEmpty() ? std::string_view(*text->GetText()) : usual;
}

bool NameStart(unsigned char c) {
  // Bytes from 0x80 up count as name characters, so a name with multi-byte UTF-8 letters is still
  // recognised.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool NameChar(unsigned char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// Whether the text at `at` is a general entity reference: ERO, a name, REFC.
bool EntityReferenceAt(std::string_view text, std::size_t at, std::string_view ero, std::string_view refc) {
  if (text.substr(at, ero.size()) != ero) return false;
  std::size_t p = at + ero.size();
  if (p >= text.size() || !NameStart(static_cast<unsigned char>(text[p]))) return false;
  while (p < text.size() && NameChar(static_cast<unsigned char>(text[p]))) ++p;
  return text.substr(p, refc.size()) == refc;
}
}  // namespace

std::string MkEntityValueText(MkDocSyntaxMgr& syntax, std::string_view text, bool xml) {
  const std::string_view ero = Delimiter(syntax, MkDelimRole::kEro, "&");
  const std::string_view pero = Delimiter(syntax, MkDelimRole::kPero, "%");
  const std::string_view cro = Delimiter(syntax, MkDelimRole::kCro, "&#");
  const std::string_view refc = Delimiter(syntax, MkDelimRole::kRefc, ";");
  auto reference = [&](std::string_view delimiter) {
    std::string out;
    // One reference per byte of the delimiter: "&" gives "&#38;".
    for (unsigned char c : delimiter) out += std::string(cro) + std::to_string(c) + std::string(refc);
    return out;
  };
  std::string value;
  value.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, ero.size()) == ero) {
      // A character reference in the text fails this test, as '#' starts no name: "&#65;" becomes
      // "&#38;#65;" and reads back as typed. For a real reference only ERO is copied here; later
      // rounds copy its name.
      if (EntityReferenceAt(text, at, ero, refc)) {
        value += ero;
      } else {
        value += reference(ero);
      }
      at += ero.size();
      continue;
    }
    if (text.substr(at, pero.size()) == pero) {
      const std::size_t next = at + pero.size();
      // In SGML "100%" stays as it is, while "%a" becomes "&#37;a".
      const bool opens = xml || (next < text.size() && NameStart(static_cast<unsigned char>(text[next])));
      value += opens ? reference(pero) : std::string(pero);
      at = next;
      continue;
    }
    // Reading an XML literal turns a CR into a line feed; only a reference keeps it.
    if (xml && text[at] == '\r') {
      value += reference("\r");
      ++at;
      continue;
    }
    value += text[at++];
  }
  return value;
}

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
      // The search resumes behind the inserted reference, so replaced text is not scanned again.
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
  const std::string value = MkEntityValueText(syntax, text, syntax.IsXML());
  if (syntax.IsXML())
    MkAppendLiteral(out, syntax, MkOutputEscapes::UTF8Text(value), true);
  else
    MkAppendLiteral(out, syntax, value, true);
}
