// The numbers that say what a node of the document tree is: the 16-bit unit kinds of the data
// units and the 32-bit item codes under which a leaf holds its data. Both are stored with every
// unit of a saved document: changing one breaks the files already saved.
#pragma once

#include <cstdint>

#include "kit/core/vsentinel.h"

namespace MkUnitKind {
// An element instance placed by the content model.
inline constexpr std::int16_t kElement = 2000;
// A leaf holding a file (external) reference.
inline constexpr std::int16_t kFileRefItem = 2001;
// An element that only an inclusion exception of an enclosing element admits.
inline constexpr std::int16_t kIncludedElement = 2002;
// A leaf holding an internal or shorthand reference.
inline constexpr std::int16_t kRefItem = 2003;
// A leaf whose data the queries answer as such; nothing here makes one.
inline constexpr std::int16_t kDataItem = 2004;
// A leaf holding the text of an element.
inline constexpr std::int16_t kTextItem = 2005;
// Passed to the parser's element opening, which then makes no unit.
inline constexpr std::int16_t kNoUnit = 2006;
inline constexpr std::int16_t kNoUnitOther = 2009;
// The marker of an EMPTY element, in its second and its first state.
inline constexpr std::int16_t kMarkerOn = 2013;
inline constexpr std::int16_t kMarkerOff = 2017;
// The place of a file of a type the editor does not support.
inline constexpr std::int16_t kUnsupportedFile = 2014;
// Searched for by the views of file references.
inline constexpr std::int16_t kFileRefView = 2015;
// A leaf holding a GIF picture.
inline constexpr std::int16_t kPicture = 2016;
// The containers above the top element: with its empty neighbours removed, a root whose parse
// started below the document element, the document root.
inline constexpr std::int16_t kJoinedContainer = 2097;
inline constexpr std::int16_t kPartialRoot = 2098;
inline constexpr std::int16_t kDocumentRoot = 2099;

// Entries of a kind list, which ends with kEndOfList: both element kinds, and every kind.
inline constexpr std::int16_t kAnyElement = 4002;
inline constexpr std::int16_t kAnyKind = kMkUnset;
inline constexpr std::int16_t kEndOfList = 0;
}  // namespace MkUnitKind

namespace MkItemCode {
// The marker of an EMPTY element: first and second state.
inline constexpr std::int32_t kMarkerOff = 89;
inline constexpr std::int32_t kMarkerOn = 98;
inline constexpr std::int32_t kPicture = 90;
inline constexpr std::int32_t kText = 91;
inline constexpr std::int32_t kFileRef = 92;
// The data of a kind-2004 leaf.
inline constexpr std::int32_t kData = 95;
inline constexpr std::int32_t kInternalRef = 96;
// A further reference code: answered and counted as a reference, made by nothing here.
inline constexpr std::int32_t kOtherRef = 97;
inline constexpr std::int32_t kUnsupportedFile = 99;
inline constexpr std::int32_t kUnset = kMkUnset;
}  // namespace MkItemCode
