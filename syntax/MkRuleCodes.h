// The codes of an integer-coded grammar rule list: structure marks, occurrences and connectors.
#pragma once

#include <cstdint>

namespace MkRuleCodes {

// Structure of a list: 20001 id [10001 items 10002 connector occurrence] 20002 parse-class check 20003,
// rule after rule, then 40000.
inline constexpr std::uint32_t kGroupOpen = 10001;
inline constexpr std::uint32_t kGroupClose = 10002;
inline constexpr std::uint32_t kRuleStart = 20001;
inline constexpr std::uint32_t kRuleCodes = 20002;
inline constexpr std::uint32_t kRuleEnd = 20003;
inline constexpr std::uint32_t kListEnd = 40000;

inline constexpr std::uint32_t kOptional = 1001;
inline constexpr std::uint32_t kZeroOrMore = 1002;
inline constexpr std::uint32_t kOnce = 1003;
inline constexpr std::uint32_t kOneOrMore = 1004;

inline constexpr std::uint32_t kSequence = 2100;
inline constexpr std::uint32_t kOr = 2300;

// The clause id of every group element; never a production or an item.
inline constexpr std::uint32_t kGroupClauseId = 1001;

}  // namespace MkRuleCodes
