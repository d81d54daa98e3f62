// The numbers of the resource file's string and number lists. The resource
// file keys each list by its number (resources/README.md), so a number here
// changes only with the file.
#pragma once

#include <cstdint>

namespace MkResourceLists {

// String lists, each with the name of its dictionary.
inline constexpr std::int32_t kDialogTexts = 1002;         // kDlogTxt
inline constexpr std::int32_t kEntityDialogs = 1003;       // kEntityDLogs
inline constexpr std::int32_t kGUI = 1092;                 // kGUI
inline constexpr std::int32_t kStyleEdit = 1093;           // kStyleEditTR
inline constexpr std::int32_t kAttributes = 1094;          // kAttTR
inline constexpr std::int32_t kEditorAlerts = 1097;        // kEditorAlerts
inline constexpr std::int32_t kGeneral = 1099;             // kVarekGen
inline constexpr std::int32_t kParseTexts = 1100;          // kParseSTRrsrc
inline constexpr std::int32_t kSGMLKeywordsVar = 1200;     // kSGMLKeywords_varRsrc: reserved names
inline constexpr std::int32_t kSGMLKeywordsFixed = 1201;   // kSGMLKeywords_fxdRsrc: keywords
inline constexpr std::int32_t kSGMLDelimiters = 1202;      // kSGMLDelimitersRsrc
inline constexpr std::int32_t kSGMLClauses = 1203;         // kSGMLClauses
inline constexpr std::int32_t kSGMLSemanticErrors = 1205;  // kSGMLSemErrs_Rsrc
inline constexpr std::int32_t kSGMLGeneralErrors = 1206;   // kSGMLGeneralErrs_Rsrc
inline constexpr std::int32_t kXMLDelimiters = 1211;       // kXMLDelimitersRsrc
inline constexpr std::int32_t kXMLKeywords = 1212;         // kXMLKeywordsRsrc

// Number lists.
inline constexpr std::int32_t kDefaultQuantities = 1204;   // the reference quantities

}  // namespace MkResourceLists
