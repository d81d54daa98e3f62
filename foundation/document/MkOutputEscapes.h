// Text that generated markup carries as data: the characters that a reader of the output would
// take for markup are written as references, so that the output reads back as the document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MkOutputEscapes {

// The text as data of content for the output code: SGML writes "&" and "<" as character
// references; XML and HTML write "&", "<" and ">" as the predefined entities. Plain text,
// Mathematica, TeX and every other code keep the text as it is.
std::string ContentText(std::int32_t code, std::string_view text);
// The text inside an HTML element ("&", "<" and ">" escaped), as a title or any other content.
std::string HTMLText(std::string_view text);
// Whether the code writes markup whose content needs ContentText.
bool EscapesContent(std::int32_t code);

}  // namespace MkOutputEscapes
