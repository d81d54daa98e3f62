// The reserved names the declaration checks read, by their token codes (the entries of string
// list 1200 from 601 on), and the productions of the declarations whose tokens they walk.
#pragma once

#include <cstdint>

namespace MkReservedName {
// The codes have gaps, such as 602, 608 and 615. A new name takes the number of its own list
// entry, not the next free one.
inline constexpr std::int32_t kAny = 601;
// In SGML this word can stand for a declared value, declared content, a marked section's status or
// an entity's type, so the code alone does not tell its use; the enclosing production does.
inline constexpr std::int32_t kCData = 603;
inline constexpr std::int32_t kConref = 604;
inline constexpr std::int32_t kCurrent = 605;
inline constexpr std::int32_t kDefault = 606;
inline constexpr std::int32_t kDoctype = 607;
inline constexpr std::int32_t kEmpty = 609;
// The reserved word, not the tag: MkTagProduction::kEndTag is 19, so keep the namespace in view.
inline constexpr std::int32_t kEndTag = 610;
inline constexpr std::int32_t kEntities = 611;
inline constexpr std::int32_t kEntity = 612;
inline constexpr std::int32_t kFixed = 613;
inline constexpr std::int32_t kId = 614;
// The singular and plural forms are separate codes here, 616 and 617, so a check that accepts both
// must test both.
inline constexpr std::int32_t kIdRef = 616;
inline constexpr std::int32_t kIdRefs = 617;
inline constexpr std::int32_t kIgnore = 618;
inline constexpr std::int32_t kImplied = 619;
inline constexpr std::int32_t kInclude = 620;
inline constexpr std::int32_t kMd = 624;
inline constexpr std::int32_t kMs = 625;
// The word itself, 626; a name read from the text carries MkDeclProduction::kName, 55.
inline constexpr std::int32_t kName = 626;
inline constexpr std::int32_t kNames = 627;
inline constexpr std::int32_t kNData = 628;
inline constexpr std::int32_t kNmToken = 629;
inline constexpr std::int32_t kNmTokens = 630;
inline constexpr std::int32_t kNotation = 631;
inline constexpr std::int32_t kNumber = 632;
inline constexpr std::int32_t kNumbers = 633;
inline constexpr std::int32_t kNuToken = 634;
inline constexpr std::int32_t kNuTokens = 635;
inline constexpr std::int32_t kOmit = 636;  // "O"
inline constexpr std::int32_t kPCData = 637;
inline constexpr std::int32_t kPI = 638;
inline constexpr std::int32_t kPublic = 640;
inline constexpr std::int32_t kRCData = 641;
inline constexpr std::int32_t kRequired = 643;
inline constexpr std::int32_t kSData = 646;
// As with kEndTag, MkTagProduction has a constant of this name with another value, 14.
inline constexpr std::int32_t kStartTag = 650;
inline constexpr std::int32_t kSubdoc = 651;
inline constexpr std::int32_t kSystem = 652;
inline constexpr std::int32_t kTemp = 653;
}  // namespace MkReservedName

namespace MkDeclProduction {
// Plain tags use it for element and attribute names, and plain entity references for the entity
// name: in "&lt;" the token starts at offset 1 and has length 2.
inline constexpr std::int32_t kName = 55;
// The same number as MkReferenceProduction::kNameToken, which a hexadecimal character reference
// carries; the two must stay equal.
inline constexpr std::int32_t kNameToken = 57;
inline constexpr std::int32_t kParamLiteral = 66;
inline constexpr std::int32_t kParamData = 67;
inline constexpr std::int32_t kNameTokenGroup = 68;
inline constexpr std::int32_t kNameGroup = 69;
inline constexpr std::int32_t kAssociatedType = 72;
inline constexpr std::int32_t kExternalId = 73;
inline constexpr std::int32_t kPublicId = 74;
inline constexpr std::int32_t kSystemId = 75;
inline constexpr std::int32_t kMinLiteral = 76;
inline constexpr std::int32_t kMinData = 77;
// The list is not sorted by value, so search for a number before adding one.
inline constexpr std::int32_t kSystemData = 45;
// In a plain tag's tree this holds a kAttValueLiteral, which holds the quotes and, between them, a
// kReplaceableCharData.
inline constexpr std::int32_t kAttValueSpec = 33;
inline constexpr std::int32_t kAttValueLiteral = 34;
// Plain tags never build this one, as they accept only quoted values.
inline constexpr std::int32_t kAttValueToken = 35;
inline constexpr std::int32_t kNotationName = 41;
// Absent from a plain tag's literal when the value is empty, so a walk over the children cannot
// count on finding it.
inline constexpr std::int32_t kReplaceableCharData = 46;
// Not the number inside the reference: a decimal one is wrapped in
// MkReferenceProduction::kCharRefNumber, 64.
inline constexpr std::int32_t kCharRef = 62;
inline constexpr std::int32_t kComment = 92;
inline constexpr std::int32_t kEntityName = 102;
inline constexpr std::int32_t kGeneralEntityName = 103;
inline constexpr std::int32_t kParamEntityName = 104;
inline constexpr std::int32_t kEntityText = 105;
// MkPrologError also uses 106, for an error; productions and error numbers are separate ranges and
// must not be compared.
inline constexpr std::int32_t kDataText = 106;
inline constexpr std::int32_t kBracketedText = 107;
inline constexpr std::int32_t kExternalSpec = 108;
inline constexpr std::int32_t kEntityType = 109;
inline constexpr std::int32_t kDocTypeName = 111;
inline constexpr std::int32_t kElementType = 117;
// In an SGML element declaration this covers the pair of marks for the start and end tag;
// MkReservedName::kOmit is the "O" among them.
inline constexpr std::int32_t kMinimization = 122;
inline constexpr std::int32_t kDeclaredContent = 125;
// An SGML element declaration has either this or a content model, so a check has to allow for
// both.
inline constexpr std::int32_t kContentModel = 126;
inline constexpr std::int32_t kModelGroup = 127;
inline constexpr std::int32_t kContentToken = 128;
inline constexpr std::int32_t kPrimitiveToken = 129;
inline constexpr std::int32_t kElementToken = 130;
// SGML exceptions can hold exclusions, inclusions or both, which have codes of their own below.
inline constexpr std::int32_t kExceptions = 138;
inline constexpr std::int32_t kInclusions = 139;
inline constexpr std::int32_t kExclusions = 140;
inline constexpr std::int32_t kAttDefList = 142;
inline constexpr std::int32_t kAttDefinition = 143;
inline constexpr std::int32_t kAttName = 144;
inline constexpr std::int32_t kDeclaredValue = 145;
inline constexpr std::int32_t kNotationValue = 146;
inline constexpr std::int32_t kDefaultValue = 147;
inline constexpr std::int32_t kNotationId = 149;
inline constexpr std::int32_t kNotationList = 209;
inline constexpr std::int32_t kExternalSubset = 214;
inline constexpr std::int32_t kCommentText = 215;
inline constexpr std::int32_t kData = 216;
// Another value out of order: 48 stands behind 216.
inline constexpr std::int32_t kLiteralData = 48;
// The markup declarations, the document type declaration and the subsets it holds.
inline constexpr std::int32_t kEntityDecl = 101;
inline constexpr std::int32_t kDocTypeDecl = 110;
inline constexpr std::int32_t kInternalSubset = 112;
inline constexpr std::int32_t kElementDecl = 116;
inline constexpr std::int32_t kAttListDecl = 141;
inline constexpr std::int32_t kNotationDecl = 148;
}  // namespace MkDeclProduction
