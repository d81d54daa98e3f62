// The persistent class ids of the concrete-syntax classes (quantities, features, delimiters,
// character classes, document syntaxes), as the object stream writes them.
#pragma once

#include <cstdint>

namespace MkSyntaxClassId {
inline constexpr std::int16_t kCharVerify = 127;  // all three character-class tables
inline constexpr std::int16_t kDelimiters = 149;
inline constexpr std::int16_t kDocSyntax = 151;  // read back as the SGML document syntax
inline constexpr std::int16_t kDocSyntaxSGML = 154;
inline constexpr std::int16_t kDocSyntaxXML = 155;
inline constexpr std::int16_t kDelimitersSGML = 156;
inline constexpr std::int16_t kDelimitersXML = 157;
inline constexpr std::int16_t kQuantitySet = 205;
inline constexpr std::int16_t kSGMLDelimiter = 215;
// Built as the SGML feature set; a feature set itself answers 233 and is written as the null
// object, so 216 is only ever met in files written elsewhere.
inline constexpr std::int16_t kSGMLFeatures = 216;
// Answered by the feature sets, built by no class: the stream writes a feature set as the
// null object, and nothing stores one.
inline constexpr std::int16_t kMLFeatures = 233;
}  // namespace MkSyntaxClassId
