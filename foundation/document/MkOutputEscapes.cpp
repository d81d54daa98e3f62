#include "foundation/document/MkOutputEscapes.h"

#include "foundation/document/MkOutputCodes.h"

namespace {

// The reference concrete syntax and XML both open a character reference with "&#" and close
// it with ";"; SGML has no predefined entities, so its references are numeric.
constexpr std::string_view kSGMLAmpersand = "&#38;";
constexpr std::string_view kSGMLLessThan = "&#60;";
constexpr std::string_view kAmpersand = "&amp;";
constexpr std::string_view kLessThan = "&lt;";
constexpr std::string_view kGreaterThan = "&gt;";

std::string Replaced(std::string_view text, std::string_view ampersand, std::string_view lessThan,
                     std::string_view greaterThan) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') {
      out += ampersand;
    } else if (c == '<') {
      out += lessThan;
    } else if (c == '>' && !greaterThan.empty()) {
      out += greaterThan;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

namespace MkOutputEscapes {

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
      return Replaced(text, kSGMLAmpersand, kSGMLLessThan, {});
    case MkOutputCode::kXML:
    case MkOutputCode::kXMLAlt:
    case MkOutputCode::kHTML:
      // ">" too: in XML "]]>" may not stand in content.
      return Replaced(text, kAmpersand, kLessThan, kGreaterThan);
    default:
      return std::string(text);
  }
}

std::string HTMLText(std::string_view text) {
  return Replaced(text, kAmpersand, kLessThan, kGreaterThan);
}

}  // namespace MkOutputEscapes
