// Text that generated markup carries as data: the characters that a reader of the output would
// take for markup are written as references, so that the output reads back as the document.
// XML and HTML files are read as UTF-8, and a character reference from 128 to 255 is stored as
// one byte, which alone is no UTF-8: there every byte that is not part of a well-formed UTF-8
// sequence is written as a character reference to its code point ("&#233;"), which reads back
// as the same byte; well-formed sequences are written as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MkOutputEscapes {

// The text as data of content for the output code: SGML writes "&" and "<" as character
// references; XML and HTML write "&", "<" and ">" as the predefined entities, and bytes that are
// no UTF-8 as character references, and XML a carriage return as "&#13;". Plain text,
// Mathematica, TeX and every other code keep the text as it is.
std::string ContentText(std::int32_t code, std::string_view text);
// An attribute value's text for the output code, before its literal delimiters are chosen:
// SGML writes "&" as a character reference; XML writes "&" and "<" as the predefined entities
// and a tab, line feed or carriage return as a character reference; HTML writes "&", "<" and '"'
// as "&amp;", "&lt;" and "&quot;"; XML and HTML write bytes that are no UTF-8 as character
// references. Every other code keeps the value as it is.
std::string ValueText(std::int32_t code, std::string_view text);
// The text inside an HTML element ("&", "<" and ">" escaped), as a title or any other content.
std::string HTMLText(std::string_view text);
// The text with only its bytes that are no UTF-8 written as character references: for a literal
// of an XML declaration, whose other references its writer makes.
std::string UTF8Text(std::string_view text);
// The text with each of its line ends (CR LF, a lone CR or a lone LF) written as CR LF: plain
// text output ends every text's line with CR LF, and one kind of line end must run throughout.
std::string CRLFText(std::string_view text);
// Whether the code writes markup whose content needs ContentText.
bool EscapesContent(std::int32_t code);

}  // namespace MkOutputEscapes
