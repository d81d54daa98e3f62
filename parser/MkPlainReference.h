// An entity or character reference in XML content whose reading is sure from its characters
// alone: "&", an ASCII name and ";", or "&#" with decimal digits, or "&#x" with hexadecimal
// ones, and ";", with more text of the current entity behind it. The clauses of its production
// would only confirm it; this reads it in one pass and builds the tokens they would have built.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/base/MkOwner.h"

class MkCharReader;
class MkParseClassMgr;
class MkParseMgr;
class MkSGMLDataToken;

// The productions a plain reference's tokens carry, and the checks of the two references.
namespace MkReferenceProduction {
inline constexpr std::int32_t kCharRefNumber = 64;
inline constexpr std::int32_t kNumber = 56;
inline constexpr std::int32_t kNameToken = 57;
inline constexpr std::int32_t kEntityRefCheck = 365;
inline constexpr std::int32_t kCharRefCheck = 155;
}  // namespace MkReferenceProduction

class MkPlainReference {
 public:
  // Reads the reference at the start of `text`: a character reference, or an entity reference.
  // False unless it is plain and `text` goes on behind it.
  bool Read(std::string_view text, bool charRef, MkCharReader* reader);

  std::int32_t Length() const { return m_length; }
  // A character reference by a hexadecimal number, which its decimal item tries first.
  bool IsHexadecimal() const { return m_hex; }
  std::int32_t NameLength() const { return m_nameLength; }

  // The token tree the reference's clause would hand to its check, with `code` its production
  // and `position` where its first character stands; the tokens come from the pool.
  MkOwner<MkSGMLDataToken> Tokens(std::int32_t code, std::int32_t position, MkParseClassMgr* pool,
                                  MkParseMgr* parseMgr) const;

 private:
  bool m_charRef = false;
  bool m_hex = false;
  std::int32_t m_length = 0;
  std::int32_t m_nameLength = 0;
};
