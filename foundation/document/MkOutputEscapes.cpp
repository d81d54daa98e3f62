#include "foundation/document/MkOutputEscapes.h"

#include "foundation/document/MkOutputCodes.h"
#include "kit/core/vutf8.h"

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
  // XML reads a literal carriage return as a line end, and in a value a tab or line end as a
  // space: characters that must read back as themselves are written as references.
  bool carriageReturn = false;
  bool whiteSpace = false;
};

constexpr Escapes kSGMLContent{kSGMLAmpersand, kSGMLLessThan, {}, {}, false};
constexpr Escapes kSGMLValue{kSGMLAmpersand, {}, {}, {}, false};
// ">" too: in XML "]]>" may not stand in content.
constexpr Escapes kXMLContent{kAmpersand, kLessThan, kGreaterThan, {}, true};
constexpr Escapes kXMLText{kAmpersand, kLessThan, kGreaterThan, {}, true, true};
constexpr Escapes kXMLValue{kAmpersand, kLessThan, {}, {}, true, true, true};
constexpr Escapes kHTMLValue{kAmpersand, kLessThan, {}, kQuote, true};
constexpr Escapes kUTF8Only{{}, {}, {}, {}, true};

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
    case '\r':
      return !escapes.carriageReturn;
    case '\t':
    case '\n':
      return !escapes.whiteSpace;
    default:
      return static_cast<unsigned char>(c) < 0x80 || !escapes.utf8;
  }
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
      case '\r':
      case '\t':
      case '\n':
        out += kReferenceOpen;
        out += std::to_string(static_cast<int>(text[at]));
        out += kReferenceClose;
        break;
      default: {
        std::size_t length = 0;
        vutf8Decode(text, at, length);
        if (length > 0) {
          out.append(text.substr(at, length));
          at += length;
          continue;
        }
        out += kReferenceOpen;
        out += std::to_string(static_cast<unsigned char>(text[at]));
        out += kReferenceClose;
        break;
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
      return Replaced(text, kXMLText);
    case MkOutputCode::kHTML:
      return Replaced(text, kXMLContent);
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

std::string HTMLText(std::string_view text) { return Replaced(text, kXMLContent); }

std::string UTF8Text(std::string_view text) { return Replaced(text, kUTF8Only); }

}  // namespace MkOutputEscapes
