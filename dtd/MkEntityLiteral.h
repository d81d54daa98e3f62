// The literals of entity and notation declarations: a text between the literal delimiters of
// the document syntax, chosen so that the declaration reads back with the same text.
#pragma once

#include <string_view>

class MkDocSyntaxMgr;
class MkHandle;

// Appends `text` between LIT delimiters, or between LITA delimiters when it holds LIT. An
// entity value (`references` set) that holds both has each LIT written as a character
// reference; a system or public literal cannot hold references and keeps LITA.
void MkAppendLiteral(MkHandle& out, MkDocSyntaxMgr& syntax, std::string_view text, bool references);
// The entity value's literal: MkAppendLiteral with references, and in the XML syntax every byte
// that is no UTF-8 written as a character reference.
void MkAppendEntityValue(MkHandle& out, MkDocSyntaxMgr& syntax, std::string_view text);
