#include "syntax/MkOutputEscapes.h"

#include "foundation/ports/MkOutputCodes.h"
#include "kit/core/vsentinel.h"
#include "kit/core/vutf8.h"
#include "syntax/MkXMLChars.h"

namespace {

// The reference concrete syntax and XML both open a character reference with "&#" and close
// it with ";"; SGML has no predefined entities, so its references are numeric.
constexpr std::string_view kSGMLAmpersand = "&#38;";
constexpr std::string_view kSGMLLessThan = "&#60;";
constexpr std::string_view kAmpersand = "&amp;";
constexpr std::string_view kLessThan = "&lt;";
constexpr std::string_view kGreaterThan = "&gt;";
constexpr std::string_view kQuote = "&quot;";
constexpr std::string_view kReferenceOpen = "&#";
constexpr std::string_view kReferenceClose = ";";

// What a text is written with; an empty replacement leaves its character as it is.
struct Escapes {
  std::string_view ampersand;
  std::string_view lessThan;
  std::string_view greaterThan;
  std::string_view quote;
  bool utf8 = false;  // bytes that are no UTF-8 become character references
  // A sequence that is UTF-8 of no character of XML (U+FFFE, U+FFFF) is written byte by byte as
  // references.
  bool xmlChars = false;
  // A control byte XML has no character for (nor a reference to) is refused.
  bool refusesControls = false;
  // Tab, line feed and carriage return as references: in an attribute value a reader makes them
  // spaces.
  bool lineEndReferences = false;
  // A carriage return as a reference: XML reads a literal one as a line end.
  bool carriageReturn = false;
};

constexpr Escapes kSGMLContent{kSGMLAmpersand, kSGMLLessThan, {}, {}, false};
constexpr Escapes kSGMLValue{kSGMLAmpersand, {}, {}, {}, false};
// ">" too: in XML "]]>" may not stand in content.
constexpr Escapes kXMLContent{kAmpersand, kLessThan, kGreaterThan, {}, true, true, true, false, true};
constexpr Escapes kXMLValue{kAmpersand, kLessThan, {}, {}, true, true, true, true, true};
constexpr Escapes kHTMLContent{kAmpersand, kLessThan, kGreaterThan, {}, true, true};
constexpr Escapes kHTMLValue{kAmpersand, kLessThan, {}, kQuote, true, true};
constexpr Escapes kUTF8Only{{}, {}, {}, {}, true, true, true};

bool IsLineEndOrTab(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// Whether the character goes out as it is; most of a document's text does, and is copied in runs.
bool IsPlain(char c, const Escapes& escapes) {
  switch (c) {
    case '&':
      return escapes.ampersand.empty();
    case '<':
      return escapes.lessThan.empty();
    case '>':
      return escapes.greaterThan.empty();
    case '"':
      return escapes.quote.empty();
    default: {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x80) return !escapes.utf8;
      if (byte >= 0x20) return true;
      if (byte == '\r' && escapes.carriageReturn) return false;
      if (IsLineEndOrTab(byte)) return !escapes.lineEndReferences;
      return !escapes.refusesControls;
    }
  }
}

void AppendReference(std::string& out, unsigned char byte) {
  out += kReferenceOpen;
  out += std::to_string(byte);
  out += kReferenceClose;
}

std::string Replaced(std::string_view text, const Escapes& escapes) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t plain = at;
    while (plain < text.size() && IsPlain(text[plain], escapes)) ++plain;
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    switch (text[at]) {
      case '&':
        out += escapes.ampersand;
        break;
      case '<':
        out += escapes.lessThan;
        break;
      case '>':
        out += escapes.greaterThan;
        break;
      case '"':
        out += escapes.quote;
        break;
      default: {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
          if (!IsLineEndOrTab(byte)) throw MkOutputEscapes::Unwritable(byte);
          AppendReference(out, byte);
          break;
        }
        std::size_t length = 0;
        const char32_t code = vutf8Decode(text, at, length);
        if (length > 0 && !(escapes.xmlChars && (code == 0xFFFE || code == 0xFFFF))) {
          out.append(text.substr(at, length));
          at += length;
          continue;
        }
        // Each byte of the sequence reads back as that byte: a reference below 256 is one byte.
        if (length == 0) length = 1;
        for (std::size_t i = 0; i < length; ++i) AppendReference(out, static_cast<unsigned char>(text[at + i]));
        at += length;
        continue;
      }
    }
    ++at;
  }
  return out;
}

}  // namespace

namespace MkOutputEscapes {

std::string CRLFText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '\r' && c != '\n') {
      out.push_back(c);
      continue;
    }
    out += "\r\n";
    if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
  }
  return out;
}

bool EscapesContent(std::int32_t code) {
  switch (code) {
    case MkOutputCode::kSGML:
    case MkOutputCode::kSGMLAlt:
    case MkOutputCode::kXML:
    case MkOutputCode::kXMLAlt:
    case MkOutputCode::kHTML:
      return true;
    default:
      return false;
  }
}

std::string ContentText(std::int32_t code, std::string_view text) {
  switch (code) {
    case MkOutputCode::kSGML:
    case MkOutputCode::kSGMLAlt:
      return Replaced(text, kSGMLContent);
    case MkOutputCode::kXML:
    case MkOutputCode::kXMLAlt:
      return Replaced(text, kXMLContent);
    case MkOutputCode::kHTML:
      return Replaced(text, kHTMLContent);
    default:
      return std::string(text);
  }
}

std::string ValueText(std::int32_t code, std::string_view text) {
  switch (code) {
    case MkOutputCode::kSGML:
    case MkOutputCode::kSGMLAlt:
      return Replaced(text, kSGMLValue);
    case MkOutputCode::kXML:
    case MkOutputCode::kXMLAlt:
      return Replaced(text, kXMLValue);
    case MkOutputCode::kHTML:
      return Replaced(text, kHTMLValue);
    default:
      return std::string(text);
  }
}

std::string HTMLText(std::string_view text) { return Replaced(text, kHTMLContent); }

std::string UTF8Text(std::string_view text) { return Replaced(text, kUTF8Only); }

Unwritable::Unwritable(std::string what, bool named) : vargumentError(kMkUnset, std::move(what)), m_named(named) {}

Unwritable::Unwritable(unsigned char byte)
    : Unwritable("a control character (byte " + std::to_string(byte) + ") that XML can not hold") {}

Unwritable Unwritable::In(const std::string& where) const {
  return Unwritable(where + " holds " + Text() + ": the XML is not written", true);
}

Unwritable Unwritable::BadName(std::string_view kind, std::string_view name, bool token) {
  return Unwritable("The " + std::string(kind) + (token ? " \"" : " name \"") + std::string(name) + "\" is no XML " +
                        (token ? "name token" : "name") + ": the XML is not written",
                    true);
}

namespace {
// Each character of the text passes the test (the first the first test); false for a text that is
// no UTF-8.
template <typename First, typename Rest>
bool EachCharacter(std::string_view text, First first, Rest rest) {
  bool atStart = true;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (c >= 0x80) {
      c = vutf8Decode(text, at, length);
      if (length == 0) return false;
    }
    if (!(atStart ? first(c) : rest(c))) return false;
    atStart = false;
    at += length;
  }
  return true;
}
}  // namespace

bool IsXMLName(std::string_view name) {
  return !name.empty() && EachCharacter(name, MkXMLChars::IsNameStartChar, MkXMLChars::IsNameChar);
}

bool IsXMLNameToken(std::string_view token) {
  return !token.empty() && EachCharacter(token, MkXMLChars::IsNameChar, MkXMLChars::IsNameChar);
}

bool IsXMLCharacters(std::string_view text) {
  const auto isChar = [](char32_t c) {
    return (c >= 0x20 && c != 0xFFFE && c != 0xFFFF) || IsLineEndOrTab(static_cast<unsigned char>(c));
  };
  return EachCharacter(text, isChar, isChar);
}

bool IsXMLPublicId(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool letterOrDigit = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    if (!letterOrDigit && std::string_view(" \r\n-'()+,./:=?;!*#@$_%").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace MkOutputEscapes
