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

#include "kit/core/vexception.h"

namespace MkOutputEscapes {

// What XML can hold neither as a character nor as a reference (a control byte, a name that is no
// XML name): the XML writers raise it, and the element that holds it names itself in it (In), so
// the user is told where; nothing broken is written.
class Unwritable : public vargumentError {
 public:
  // What cannot be written, as a part of a sentence ("a control character (byte 1) ..."), or
  // with `named` the whole of the message, which names its element or declaration.
  explicit Unwritable(std::string what, bool named = false);
  explicit Unwritable(unsigned char controlByte);
  // The same, said of the element or declaration `where` ("The element \"p\"").
  Unwritable In(const std::string& where) const;
  // A name of an element, attribute, entity or notation that is no XML name ("The element name
  // \"1a\" is no XML name: ..."); with `token` a name token of a group that is none.
  static Unwritable BadName(std::string_view kind, std::string_view name, bool token = false);
  bool IsNamed() const { return m_named; }

 private:
  bool m_named = false;
};

// XML's names: a name (the first character a name start character), a name token; whether a
// text is UTF-8 of XML characters only (as a system literal, which takes no references, must
// be), and whether a public identifier holds only what XML lets it hold.
bool IsXMLName(std::string_view name);
bool IsXMLNameToken(std::string_view token);
bool IsXMLCharacters(std::string_view text);
bool IsXMLPublicId(std::string_view text);

// The text as data of content for the output code: SGML writes "&" and "<" as character
// references; XML and HTML write "&", "<" and ">" as the predefined entities, and bytes that are
// no UTF-8, and UTF-8 of no XML character (U+FFFE, U+FFFF), byte by byte as character
// references; XML writes a carriage return as "&#13;" and raises Unwritable for a control byte.
// Plain text, Mathematica, TeX and every other code keep the text as it is.
std::string ContentText(std::int32_t code, std::string_view text);
// An attribute value's text for the output code, before its literal delimiters are chosen:
// SGML writes "&" as a character reference; XML writes "&" and "<" as the predefined entities,
// and tab, line feed and carriage return as character references (a reader would make them
// spaces); HTML writes "&", "<" and '"' as "&amp;", "&lt;" and "&quot;"; XML and HTML write
// bytes that are no UTF-8 as character references, XML as in ContentText. Every other code keeps
// the value as it is.
std::string ValueText(std::int32_t code, std::string_view text);
// The text inside an HTML element ("&", "<" and ">" escaped), as a title or any other content.
std::string HTMLText(std::string_view text);
// The text with only its bytes that are no UTF-8 (or no XML character) written as character
// references, a control byte refused as in ContentText: for a literal of an XML declaration, whose
// other references its writer makes.
std::string UTF8Text(std::string_view text);
// The text with each of its line ends (CR LF, a lone CR or a lone LF) written as CR LF: plain
// text output ends every text's line with CR LF, and one kind of line end must run throughout.
std::string CRLFText(std::string_view text);
// Whether the code writes markup whose content needs ContentText.
bool EscapesContent(std::int32_t code);

}  // namespace MkOutputEscapes
