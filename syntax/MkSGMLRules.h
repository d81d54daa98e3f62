// The SGML grammar as data: its six rule lists in the readable rule notation.
#pragma once

#include <string_view>

// Each list is one text for MkRuleListCompiler::Compile; list n is the one LoadGrammarPartn decodes.
// The grammar is built from them in the order 1, 3, 4, 5, 6, 2.
struct MkSGMLRules {
  static const std::string_view kList1;
  static const std::string_view kList2;
  static const std::string_view kList3;
  static const std::string_view kList4;
  static const std::string_view kList5;
  static const std::string_view kList6;

  static constexpr int kListCount = 6;
  // List `number`, 1 to kListCount; empty for any other number.
  static std::string_view List(int number);
};
