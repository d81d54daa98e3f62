// Byte strings as the document tree may hold them, and what an XML file written by the editor
// holds for each, in text and in an attribute value alike: UTF-8 as it is, every other byte as
// a character reference to its code point, which the XML reader takes back as that byte.
#pragma once

namespace utf8cases {

struct Case {
  const char* what;
  const char* bytes;    // in the tree
  const char* written;  // in the XML file
};

inline constexpr Case kCases[] = {
    {"ASCII", "plain text", "plain text"},
    {"two-byte UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
    {"three-byte UTF-8", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
    {"four-byte UTF-8", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
    {"largest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"lone 0xE9", "caf\xE9", "caf&#233;"},
    {"lone 0xE9 before UTF-8", "\xE9\xC3\xA9", "&#233;\xC3\xA9"},
    {"truncated sequence", "\xE2\x82" "x", "&#226;&#130;x"},
    {"truncated at the end", "a\xF0\x9F\x98", "a&#240;&#159;&#152;"},
    {"0xFF", "\xFF", "&#255;"},
    {"stray continuation byte", "a\x80" "b", "a&#128;b"},
    {"overlong two-byte form", "\xC0\xAF", "&#192;&#175;"},
    {"overlong three-byte form", "\xE0\x80\xAF", "&#224;&#128;&#175;"},
    {"surrogate", "\xED\xA0\x80", "&#237;&#160;&#128;"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "&#244;&#144;&#128;&#128;"},
    // UTF-8, but of no character XML has.
    {"U+FFFE", "a\xEF\xBF\xBE", "a&#239;&#191;&#190;"},
    {"U+FFFF", "\xEF\xBF\xBF", "&#239;&#191;&#191;"},
};

}  // namespace utf8cases
