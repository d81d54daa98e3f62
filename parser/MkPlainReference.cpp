/*
 * Reads a simple entity or character reference straight from the characters and builds its token
 * tree. Read measures the reference and keeps only its kind and lengths; Tokens turns those into
 * positions, so it needs a Read that returned true. Whatever Read turns down is left for the
 * caller to handle another way.
 */
#include "parser/MkPlainReference.h"

#include <array>

#include "parser/MkCharReader.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The fields are reset first but may be partly filled when the result is false. A reference that
// ends the text, for instance, has its length set and still gives false.
bool MkPlainReference::Read(std::string_view text, bool charRef, MkCharReader* reader) {
  m_charRef = charRef;
  m_hex = false;
  m_length = 0;
  m_nameLength = 0;
  const std::size_t size = text.size();
  if (!reader || size < 3 || text[0] != '&') return false;
  const std::array<std::uint8_t, 256>& classes = reader->PlainClasses();
  // Gives 0 behind the end of the text, so the name loop stops there without a bounds check of its
  // own.
  const auto plain = [&](std::size_t at) -> std::uint8_t {
    return at < size ? classes[static_cast<std::uint8_t>(text[at])] : 0;
  };
  std::size_t i = 1;
  if (charRef) {
    if (text[1] != '#') return false;
    i = 2;
    // The "x" counts as part of the number's token. For "&#x41;" from is 2 and i stops at 5, so
    // the name length is 3 and the whole length 6. An upper-case "X" is not taken as hexadecimal
    // and then fails the digit test.
    m_hex = i < size && text[i] == 'x';
    // The number's characters are name characters, as the name token reads them.
    const std::size_t from = i;
    if (m_hex) {
      ++i;
      while (i < size && (plain(i) & MkCharReader::kPlainName) &&
             (IsDigit(text[i]) || (text[i] >= 'a' && text[i] <= 'f') || (text[i] >= 'A' && text[i] <= 'F')))
        ++i;
      // "&#x;" has no digits: i is still 3, one past the "x".
      if (i == from + 1) return false;
    } else {
      while (i < size && IsDigit(text[i]) && (plain(i) & MkCharReader::kPlainName)) ++i;
      if (i == from) return false;
    }
    m_nameLength = static_cast<std::int32_t>(i - from);
  } else {
    if (!(plain(i) & MkCharReader::kPlainNameStart)) return false;
    ++i;
    while (plain(i) & MkCharReader::kPlainName) ++i;
    m_nameLength = static_cast<std::int32_t>(i - 1);
  }
  if (i >= size || text[i] != ';') return false;
  m_length = static_cast<std::int32_t>(i + 1);
  // A reference at the very end of the entity would end it too, which its clauses report.
  return static_cast<std::size_t>(m_length) < size;
}

MkOwner<MkSGMLDataToken> MkPlainReference::Tokens(std::int32_t code, std::int32_t position, MkParseClassMgr* pool,
                                                  MkParseMgr* parseMgr) const {
  namespace R = MkDelimRole;
  namespace P = MkReferenceProduction;
  const auto token = [&](std::int32_t tokenCode, std::int32_t at, std::int32_t length) {
    // Without a pool each token is made directly for the parse manager.
    MkOwner<MkSGMLDataToken> made = pool ? pool->NewToken() : MkMake<MkSGMLDataToken>(parseMgr);
    made->Set(tokenCode, position + at, length, 0);
    return made;
  };
  MkOwner<MkSGMLDataToken> reference = token(code, 0, 0);
  if (!m_charRef) {
    reference->AppendChildToken(token(R::kEro, 0, 1));
    reference->AppendChildToken(token(MkDeclProduction::kName, 1, m_nameLength));
  } else {
    reference->AppendChildToken(token(R::kCro, 0, 2));
    if (m_hex) {
      reference->AppendChildToken(token(P::kNameToken, 2, m_nameLength));
    } else {
      // A decimal number sits one level deeper than a hexadecimal one. "&#65;" at position 10
      // gives the number token at 12 with length 2 and the closing ";" at 14.
      MkOwner<MkSGMLDataToken> number = token(P::kCharRefNumber, 2, 0);
      number->AppendChildToken(token(P::kNumber, 2, m_nameLength));
      reference->AppendChildToken(std::move(number));
    }
  }
  reference->AppendChildToken(token(R::kRefc, m_length - 1, 1));
  return reference;
}
