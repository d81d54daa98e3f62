// The 16-bit class ids of the persistent classes, as the object stream
// writes them and the factory by class id builds them.
#pragma once

#include <cstdint>

namespace MkClassId {
// Not persistent: written as 9999, read back as no object.

// MkBasicData answers kNone itself; 120 is its entry in the factory table.
inline constexpr std::int16_t kBasicData = 120;
inline constexpr std::int16_t kData = 140;
inline constexpr std::int16_t kSharedData = 218;
// The document tree's texts and references, and the entity declarations they refer to.
// A stored text is built as a compound text, which a plain text answers as well.
inline constexpr std::int16_t kDataText = 146;
inline constexpr std::int16_t kEntity = 165;
inline constexpr std::int16_t kRef = 210;
inline constexpr std::int16_t kSHRef = 224;
// Every kind of file reference writes this id and reads back as a plain one.
inline constexpr std::int16_t kFileRef = 180;

// The DTD model's declarations, elements and element sets.
inline constexpr std::int16_t kDecl = 148;
inline constexpr std::int16_t kExceptionSet = 152;
inline constexpr std::int16_t kElement = 163;
inline constexpr std::int16_t kElementSet = 164;
// The kinds of entity, the entity sets that keep them, notations and their set.
inline constexpr std::int16_t kBracketEnt = 121;
inline constexpr std::int16_t kEntitySet = 166;
inline constexpr std::int16_t kExternalEntity = 167;
inline constexpr std::int16_t kNotation = 195;
inline constexpr std::int16_t kNotationSet = 196;
// A notation type record: no part of the system writes one, but one that is written reads back.
inline constexpr std::int16_t kNotationType = 197;
inline constexpr std::int16_t kSHKeyword = 219;
inline constexpr std::int16_t kShorthand = 220;
// An entry of the public notation file: changing it breaks every stored "Notations" file.
inline constexpr std::int16_t kPubNotationEntry = 202;
// A DTD model and what it stores with itself.
inline constexpr std::int16_t kDocEntSet = 150;
inline constexpr std::int16_t kDTDText = 153;
inline constexpr std::int16_t kEddInfo = 161;
inline constexpr std::int16_t kEddInfoSource = 162;
inline constexpr std::int16_t kTopLevel = 241;
// Attribute lists, their definitions and the values of element units.
inline constexpr std::int16_t kAttInst = 110;
inline constexpr std::int16_t kAttList = 111;
inline constexpr std::int16_t kAttListSet = 113;
inline constexpr std::int16_t kAttDefinition = 114;
// Short reference maps and use maps.
inline constexpr std::int16_t kShortRef = 221;
inline constexpr std::int16_t kShortRefMap = 222;
inline constexpr std::int16_t kShortRefSet = 223;
inline constexpr std::int16_t kUseMap = 245;
// The document tree: data units, the containers at its root, its leaves, and the document
// object that holds it with its page layout.
inline constexpr std::int16_t kDataDoc = 141;
inline constexpr std::int16_t kDataDSU = 142;
inline constexpr std::int16_t kDataDZU = 143;
inline constexpr std::int16_t kDataItem = 145;
inline constexpr std::int16_t kPageLayoutData = 200;
// The node of a DTD model's content-model tree: never stored, but answers its id.
inline constexpr std::int16_t kEddData = 160;
// A definition tree: stored as its tag and class id alone.
inline constexpr std::int16_t kTree = 242;

// The persistent string: 186 is written, the older 185 still reads as a string.
inline constexpr std::int16_t kHandleOld = 185;
inline constexpr std::int16_t kHandle = 186;
inline constexpr std::int16_t kPairInt = 190;
// Answered when written, built by no class: a stored string pair reads back as no object.
inline constexpr std::int16_t kPairString = 201;
inline constexpr std::int16_t kVersion = 250;

// The markup syntax.
inline constexpr std::int16_t kReservedWords = 211;  // also the XML reserved words
inline constexpr std::int16_t kSGMLKeyword = 217;
// The grammar's element set: never stored, but answers its id.
inline constexpr std::int16_t kSyntaxElementSet = 231;
// The style manager's data: only the plain style is built by the factory; the others are
// written by their owners' files, never into object streams that must read them back.
inline constexpr std::int16_t kCharAttribs = 125;
inline constexpr std::int16_t kVarekEl = 225;
inline constexpr std::int16_t kStyle = 226;
inline constexpr std::int16_t kStyleMatchTable = 227;
inline constexpr std::int16_t kStyleTable = 229;
inline constexpr std::int16_t kStyleText = 230;
inline constexpr std::int16_t kMatchRule = 232;
inline constexpr std::int16_t kTableModel = 240;
}  // namespace MkClassId
