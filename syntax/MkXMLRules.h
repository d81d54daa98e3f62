// The XML grammar as data: its five rule lists in the readable rule notation.
#pragma once

#include <string_view>

// Each list is one text for MkRuleListCompiler::Compile; list n is the one LoadGrammarPartn decodes.
struct MkXMLRules {
  static const std::string_view kList1;
  static const std::string_view kList2;
  static const std::string_view kList3;
  static const std::string_view kList4;
  static const std::string_view kList5;

  static constexpr int kListCount = 5;
  // List `number`, 1 to kListCount; empty for any other number.
  static std::string_view List(int number);
};
