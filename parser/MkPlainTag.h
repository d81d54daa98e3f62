// A start or end tag of the XML instance whose reading is sure from its characters alone: ASCII
// names, attribute values of plain characters between quotes, spaces between them, and more
// text of the current entity behind it. The clauses of the tag's production would only confirm
// it item by item; this reads it in one pass and builds the tokens they would have built. Any
// other tag is left to the clauses.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkOwner.h"

class MkCharReader;
class MkParseClassMgr;
class MkParseMgr;
class MkSGMLDataToken;

// The productions of the XML instance that a plain tag's tokens carry, and the checks of the
// two tag productions.
namespace MkTagProduction {
inline constexpr std::int32_t kStartTag = 14;
inline constexpr std::int32_t kEndTag = 19;
inline constexpr std::int32_t kStartTagBody = 219;
inline constexpr std::int32_t kEndTagBody = 220;
inline constexpr std::int32_t kAttSpecList = 31;
inline constexpr std::int32_t kAttSpec = 32;
inline constexpr std::int32_t kStartTagCheck = 362;
inline constexpr std::int32_t kEndTagCheck = 363;
}  // namespace MkTagProduction

class MkPlainTag {
 public:
  // Reads the tag at the start of `text`: a start tag, or an end tag. False unless it is plain
  // and `text` goes on behind it; the reader's tables say which characters read plainly.
  bool Read(std::string_view text, bool endTag, MkCharReader* reader);

  std::int32_t Length() const { return m_length; }
  // The tag ends with "/>".
  bool ClosesEmpty() const { return m_closesEmpty; }
  // Separators stand between the last name or value and the tag close.
  bool SpaceBeforeClose() const { return m_spaceBeforeClose; }
  std::int32_t LongestName() const { return m_longestName; }

  // The token tree the tag's clause would hand to its check, with `code` its production and
  // `position` where its first character stands; the tokens come from the pool.
  MkOwner<MkSGMLDataToken> Tokens(std::int32_t code, std::int32_t position, MkParseClassMgr* pool,
                                  MkParseMgr* parseMgr) const;

 private:
  std::string_view m_text;
  bool m_endTag = false;
  std::int32_t m_length = 0;
  bool m_closesEmpty = false;
  bool m_spaceBeforeClose = false;
  std::int32_t m_longestName = 0;
};
