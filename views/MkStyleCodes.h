// The numbers of the style family: ids, kinds, table models, colours, justifications and the
// resource messages the style manager and its dialogs show.
#pragma once

#include <cstdint>

namespace MkStyleCode {
// Ids below the first user id are built in; a style under construction has none yet (777).
inline constexpr std::int32_t kFirstUserId = 2000;
inline constexpr std::int32_t kNoId = 777;
inline constexpr std::int32_t kBigLetters = 10;
inline constexpr std::int32_t kHighlights = 11;
inline constexpr std::int32_t kPlainText = 12;
inline constexpr std::int32_t kDefaultTextStyle = kHighlights;
// The row a document's element is matched to for no style of its own (its kind's then holds).
inline constexpr const char* kNoStyleName = "(no style)";
inline constexpr std::int32_t kTextTable = 20;
inline constexpr std::int32_t kColsTable = 21;
inline constexpr std::int32_t kRowsTable = 22;
inline constexpr std::int32_t kCals4 = 23;

// Style kinds: a text style, a table style, a table style of the text-table model.
inline constexpr std::int32_t kKindText = 101;
inline constexpr std::int32_t kKindTable = 102;
inline constexpr std::int32_t kKindTextTable = 103;

// Table models, and the cell codes they classify a path with.
inline constexpr std::int32_t kModelTextTable = 301;
inline constexpr std::int32_t kModelCals = 302;
inline constexpr std::int32_t kModelRows = 303;
inline constexpr std::int32_t kModelCols = 304;
inline constexpr std::int32_t kCellPlain = 201;
inline constexpr std::int32_t kCellBody = 202;
inline constexpr std::int32_t kCellHead = 203;

// Element kinds.
inline constexpr std::int32_t kStructure = 100;
inline constexpr std::int32_t kMixed = 101;
inline constexpr std::int32_t kText1 = 102;
inline constexpr std::int32_t kText2 = 103;
inline constexpr std::int32_t kText3 = 104;
inline constexpr std::int32_t kEmpty = 105;

// Colour codes 100 black to 107 yellow.
inline constexpr std::int32_t kBlack = 100;
inline constexpr std::int32_t kYellow = 107;

// The clump tag of the style sample.
inline constexpr std::int32_t kStyleSampleTag = 120;

// Justifications.
inline constexpr std::int32_t kLeft = 0;
inline constexpr std::int32_t kRight = 1;
inline constexpr std::int32_t kCentre = 2;
inline constexpr std::int32_t kFull = 3;

// Fonts by specification text.
inline constexpr const char* kChicago12 = "family:chicago-size:12";
inline constexpr const char* kHelvetica12 = "family:helvetica-size:12";
inline constexpr const char* kHelvetica9 = "family:helvetica-size:9";
inline constexpr const char* kClumpFont = "family:Arial-size:9";
inline constexpr const char* kClumpItalicFont = "family:Arial-face:medium italic-size:9";

// Resource messages: list 1093 entries, and list 1099 entry 19.
inline constexpr std::int32_t kEditList = 1093;
inline constexpr std::int32_t kBuiltInRefused = 8;
inline constexpr std::int32_t kKindsFellBack = 16;
inline constexpr std::int32_t kReplaceQuestion = 21;
inline constexpr std::int32_t kInsetRange = 22;
inline constexpr std::int32_t kHeightRange = 28;
inline constexpr std::int32_t kWidthRange = 29;
inline constexpr std::int32_t kColumnsRange = 30;
inline constexpr std::int32_t kFirstModelName = 32;
inline constexpr std::int32_t kNeedsName = 36;
inline constexpr std::int32_t kAdornNeedsInset = 39;
inline constexpr std::int32_t kGeneralList = 1099;
inline constexpr std::int32_t kHighlightsMissing = 19;

// The style list file in the program's directory.
inline constexpr const char* kStyleListFile = "VkStyles.txt";
}  // namespace MkStyleCode
