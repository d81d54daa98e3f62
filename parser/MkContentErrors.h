// The error numbers the checks of the document instance report. Numbers up to 100 are entries
// of string list 1205, higher ones entry (number - 100) of list 1206.
#pragma once

#include <cstdint>

namespace MkContentError {
inline constexpr std::int32_t kNoAttributes = 14;
inline constexpr std::int32_t kNoSuchAttribute = 15;
inline constexpr std::int32_t kNotAllowed = 20;
inline constexpr std::int32_t kNoDocumentElement = 21;
inline constexpr std::int32_t kRequiredMissing = 25;
inline constexpr std::int32_t kAttributeTwice = 26;
inline constexpr std::int32_t kUndefinedEntity = 107;
inline constexpr std::int32_t kDataInElementContent = 110;
inline constexpr std::int32_t kEndTagUnmatched = 111;
inline constexpr std::int32_t kBadCharNumber = 112;
inline constexpr std::int32_t kBadFunctionName = 113;
inline constexpr std::int32_t kDefaultEntityUsed = 116;
inline constexpr std::int32_t kUndeclaredElement = 117;
inline constexpr std::int32_t kIncompleteContent = 118;
inline constexpr std::int32_t kNoTextHolder = 119;
inline constexpr std::int32_t kDataOutsideElement = 120;
inline constexpr std::int32_t kNoPlace = 121;
inline constexpr std::int32_t kCurrentMissing = 122;
inline constexpr std::int32_t kNotPlaced = 126;
inline constexpr std::int32_t kEndTagMismatch = 132;
inline constexpr std::int32_t kEndTagOutside = 133;
inline constexpr std::int32_t kTooDeep = 134;
// A start tag after the document element was closed.
inline constexpr std::int32_t kSecondDocumentElement = 138;
// A reference in an attribute value to an external entity, to an entity that refers to itself,
// or past the expansion cap.
inline constexpr std::int32_t kExternalInValue = 139;
inline constexpr std::int32_t kRecursiveEntity = 140;
inline constexpr std::int32_t kExpansionTooLarge = 141;
inline constexpr std::int32_t kLessThanInValue = 142;
// An external entity referenced where the content holds no file reference.
inline constexpr std::int32_t kFileRefRefused = 143;
// What XML makes a fatal error and an SGML reader lets pass: "--" in a comment or "-" at its
// end, "]]>" in text, an XML declaration that is malformed or stands where none may, a
// processing instruction target "xml" in another case, a character XML never allows, one a
// name may not hold, a connector other than "|" between names. A notation nobody declared
// (152) is an error of validity only.
inline constexpr std::int32_t kDoubleHyphenInComment = 146;
inline constexpr std::int32_t kSectionCloseInText = 147;
inline constexpr std::int32_t kBadXMLDeclaration = 148;
inline constexpr std::int32_t kReservedPITarget = 149;
inline constexpr std::int32_t kForbiddenChar = 150;
inline constexpr std::int32_t kBadNameChar = 151;
inline constexpr std::int32_t kUndeclaredNotation = 152;
inline constexpr std::int32_t kNameGroupConnector = 153;
// A marked section XML does not allow where it stands, or not written "<![CDATA[" in content.
inline constexpr std::int32_t kBadMarkedSection = 154;
// Two parts of a declaration or tag that XML wants apart written with nothing between them.
inline constexpr std::int32_t kBlankMissing = 155;
// An external entity given by its public identifier alone; a parameter entity that is unparsed.
inline constexpr std::int32_t kNoSystemId = 156;
inline constexpr std::int32_t kUnparsedParameterEntity = 157;
// #PCDATA in a model group other than XML's two mixed content forms.
inline constexpr std::int32_t kBadMixedContent = 158;
// A "&" in an entity value that begins no reference.
inline constexpr std::int32_t kBareAmpersand = 159;
// A reference that names an unparsed entity, in content or in an attribute value.
inline constexpr std::int32_t kUnparsedEntityRef = 160;
// A parameter entity reference inside a markup declaration of the internal subset, which XML
// allows only between declarations there.
inline constexpr std::int32_t kParamRefInDeclaration = 161;
// An attribute-list declaration for notations (SGML's data attributes).
inline constexpr std::int32_t kNotationAttributes = 162;
// The text of an entity referenced in content is content of its own: its elements close in it,
// and it closes none it did not open.
inline constexpr std::int32_t kEntityElementOpen = 163;
inline constexpr std::int32_t kEntityClosesElement = 164;
// The text of an entity referenced in content that ends inside a tag, a reference or other markup.
inline constexpr std::int32_t kEntityEndsInMarkup = 165;
}  // namespace MkContentError
