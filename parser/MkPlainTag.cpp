/*
 * Reads a simple start or end tag in one pass over the characters and then builds its token tree
 * in a second pass. Read checks the whole form and keeps the text, its length and how the tag
 * closes. Tokens walks the same text again and leans on those checks, so it may follow only a Read
 * that returned true. Since the text is kept as a view, the characters must stay in place and
 * unchanged between the two calls.
 */
#include "parser/MkPlainTag.h"

#include <algorithm>
#include <array>
#include <utility>

#include "parser/MkCharReader.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"

bool MkPlainTag::Read(std::string_view text, bool endTag, MkCharReader* reader) {
  m_text = text;
  m_endTag = endTag;
  m_length = 0;
  m_closesEmpty = false;
  m_spaceBeforeClose = false;
  m_longestName = 0;
  const std::size_t size = text.size();
  std::size_t i = endTag ? 2 : 1;
  // The size test comes first, so text[1] is there when an end tag is checked.
  if (!reader || size <= i || text[0] != '<' || (endTag && text[1] != '/')) return false;
  const std::array<std::uint8_t, 256>& classes = reader->PlainClasses();
  const auto plain = [&](std::size_t at) -> std::uint8_t {
    return at < size ? classes[static_cast<std::uint8_t>(text[at])] : 0;
  };
  // Reads one name at i and moves past it. The longest length covers the element name and the
  // attribute names alike, so one comparison with a limit serves them all.
  const auto name = [&]() {
    if (!(plain(i) & MkCharReader::kPlainNameStart)) return false;
    const std::size_t from = i++;
    while (plain(i) & MkCharReader::kPlainName) ++i;
    m_longestName = std::max(m_longestName, static_cast<std::int32_t>(i - from));
    return true;
  };
  const auto spaces = [&]() {
    const std::size_t from = i;
    while (plain(i) & MkCharReader::kPlainSpace) ++i;
    return i > from;
  };
  if (!name()) return false;
  bool spaced = spaces();
  // XML wants a separator before each attribute; a tag without one is left to the clauses.
  while (!endTag && spaced && (plain(i) & MkCharReader::kPlainNameStart)) {
    // The result can be ignored, as the loop condition has already seen a name start here.
    name();
    spaces();
    if (i >= size || text[i] != '=') return false;
    ++i;
    spaces();
    if (i >= size || (text[i] != '"' && text[i] != '\'')) return false;
    const char quote = text[i++];
    while (i < size && text[i] != quote) {
      // One character the table does not mark as plain for values gives up the whole tag, because
      // Tokens later takes the characters as the value without any replacement.
      if (!(plain(i) & MkCharReader::kPlainValue)) return false;
      ++i;
    }
    if (i >= size) return false;
    ++i;
    // Kept for the loop condition as well as the close: without a separator here, a further
    // attribute is not read, and its name then fails the test for the tag close.
    spaced = spaces();
  }
  m_spaceBeforeClose = spaced;
  // For '<a b="c"/>' i is 8 here, the second branch matches and the length becomes 10. An end tag
  // can close only with ">".
  if (i < size && text[i] == '>') {
    m_length = static_cast<std::int32_t>(i + 1);
  } else if (!endTag && i + 1 < size && text[i] == '/' && text[i + 1] == '>') {
    m_closesEmpty = true;
    m_length = static_cast<std::int32_t>(i + 2);
  } else {
    return false;
  }
  // A tag at the very end of the entity would end it too, which its clauses report.
  return static_cast<std::size_t>(m_length) < size;
}

// Child tokens are appended in text order, and positions are offsets from the "<" added to
// position. Enclosing tokens such as the tag, its body and the attribute list get length 0; the
// tokens under them carry the lengths.
MkOwner<MkSGMLDataToken> MkPlainTag::Tokens(std::int32_t code, std::int32_t position, MkParseClassMgr* pool,
                                            MkParseMgr* parseMgr) const {
  namespace R = MkDelimRole;
  namespace T = MkTagProduction;
  namespace D = MkDeclProduction;
  const auto token = [&](std::int32_t tokenCode, std::size_t at, std::size_t length) {
    MkOwner<MkSGMLDataToken> made = pool ? pool->NewToken() : MkMake<MkSGMLDataToken>(parseMgr);
    made->Set(tokenCode, position + static_cast<std::int32_t>(at), static_cast<std::int32_t>(length), 0);
    return made;
  };
  const std::size_t size = static_cast<std::size_t>(m_length);
  const auto isSpace = [&](std::size_t at) {
    // The reader's table is not at hand here, so the separators are spelled out; they have to
    // agree with those Read accepts as kPlainSpace.
    return at < size && (m_text[at] == ' ' || m_text[at] == '\t' || m_text[at] == '\n');
  };
  const auto isName = [&](std::size_t at) {
    if (at >= size) return false;
    const char c = m_text[at];
    // This loose test is enough because Read has already checked the names; it only has to find
    // where they stop.
    return c != '=' && c != '>' && c != '/' && c != '"' && c != '\'' && !isSpace(at);
  };
  // Each run of separators is one token, as the separator clause reads it.
  const auto spaces = [&](MkSGMLDataToken* into, std::size_t& i) {
    const std::size_t from = i;
    while (isSpace(i)) ++i;
    if (i > from) into->AppendChildToken(token(MkGrammarCode::kSeparator, from, i - from));
  };
  const auto name = [&](MkSGMLDataToken* into, std::size_t& i) {
    const std::size_t from = i;
    while (isName(i)) ++i;
    into->AppendChildToken(token(D::kName, from, i - from));
  };

  // With '<a b="c">' at position 100, the opening delimiter is at 100, the name at 101, the list
  // and its first attribute at 102, "b" at 103, "=" at 104, the quotes at 105 and 107, the value
  // at 106 and ">" at 108.
  const std::size_t open = m_endTag ? 2 : 1;
  MkOwner<MkSGMLDataToken> tag = token(code, 0, 0);
  tag->AppendChildToken(token(m_endTag ? R::kEtago : R::kStago, 0, open));
  MkOwner<MkSGMLDataToken> body = token(m_endTag ? T::kEndTagBody : T::kStartTagBody, open, 0);
  std::size_t i = open;
  name(body.get(), i);
  MkOwner<MkSGMLDataToken> list;
  // A separator run is an attribute's when a name follows it, else it closes the tag.
  while (!m_endTag && isSpace(i)) {
    // Looks ahead on a copy, so i stays before the separators and they can still go to either the
    // attribute or the tag close.
    std::size_t after = i;
    while (isSpace(after)) ++after;
    if (!isName(after)) break;
    // Made at the first attribute, so a tag without attributes has no list token at all.
    if (!list) list = token(T::kAttSpecList, i, 0);
    MkOwner<MkSGMLDataToken> spec = token(T::kAttSpec, i, 0);
    spaces(spec.get(), i);
    name(spec.get(), i);
    spaces(spec.get(), i);
    spec->AppendChildToken(token(R::kVi, i, 1));
    ++i;
    spaces(spec.get(), i);
    const char quote = m_text[i];
    const std::int16_t role = quote == '"' ? R::kLit : R::kLita;
    MkOwner<MkSGMLDataToken> valueSpec = token(D::kAttValueSpec, i, 0);
    MkOwner<MkSGMLDataToken> literal = token(D::kAttValueLiteral, i, 0);
    literal->AppendChildToken(token(role, i, 1));
    // The search for the closing quote has no bounds check; Read has already found that quote.
    const std::size_t from = ++i;
    while (m_text[i] != quote) ++i;
    // An empty value gets no data token: its literal holds just the two quotes.
    if (i > from) {
      // The value's text, as its check leaves it: the characters are the value.
      MkOwner<MkSGMLDataToken> value = token(D::kReplaceableCharData, from, i - from);
      value->SetText(m_text.substr(from, i - from));
      literal->AppendChildToken(std::move(value));
    }
    literal->AppendChildToken(token(role, i, 1));
    ++i;
    valueSpec->AppendChildToken(std::move(literal));
    spec->AppendChildToken(std::move(valueSpec));
    list->AppendChildToken(std::move(spec));
  }
  // The list must go in before the trailing separators and the close to keep the children in text
  // order.
  if (list) body->AppendChildToken(std::move(list));
  spaces(body.get(), i);
  if (m_closesEmpty) {
    // The "/>" is a single token of length 2 under the kNet role.
    body->AppendChildToken(token(R::kNet, i, 2));
  } else {
    body->AppendChildToken(token(R::kTagc, i, 1));
  }
  tag->AppendChildToken(std::move(body));
  return tag;
}
