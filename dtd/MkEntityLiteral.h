// The literals of entity and notation declarations: a text between the literal delimiters of
// the document syntax, chosen so that the declaration reads back with the same text.
#pragma once

#include <string>
#include <string_view>

class MkDocSyntaxMgr;
class MkHandle;

// Appends `text` between LIT delimiters, or between LITA delimiters when it holds LIT. An
// entity value (`references` set) that holds both has each LIT written as a character
// reference; a system or public literal cannot hold references and keeps LITA.
void MkAppendLiteral(MkHandle& out, MkDocSyntaxMgr& syntax, std::string_view text, bool references);
// The entity value's literal: MkEntityValueText, then MkAppendLiteral with references, and in
// the XML syntax every byte that is no UTF-8 written as a character reference.
void MkAppendEntityValue(MkHandle& out, MkDocSyntaxMgr& syntax, std::string_view text);
// An entity's text as its literal holds it, before the delimiters are chosen. Reading a
// literal replaces character and parameter entity references: a '&' that begins no entity
// reference, and a '%' (in SGML one before a name), is written as a character reference, so
// that the literal reads back as the text. A reference to a general entity stays as it is.
// `xml`: the literal is written in XML, whatever syntax gives the delimiters.
std::string MkEntityValueText(MkDocSyntaxMgr& syntax, std::string_view text, bool xml);
