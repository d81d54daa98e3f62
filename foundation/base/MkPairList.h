// The lookup table of string pairs: every lookup walks the pairs from the first and answers
// the first result that is not 0 or null, so the order of adding decides between matches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkList.h"

// Entries are MkPairString objects. As for every MkList, deleting the list leaves them alive:
// the owner releases the table with DestroyWithEntries.
class MkPairList : public MkList {
  VK_DECLARE_CLASS(MkPairList)
 public:
  MkPairList() = default;

  // Appends a new pair made from the four values (the texts are copied).
  virtual void Add(const char* keyName, std::int32_t keyNumber, const char* valueText,
                   std::int32_t valueNumber);
  virtual std::int32_t HasKey(std::string_view name, std::int32_t number);
  virtual std::int32_t HasName(std::string_view name);
  // A matching pair whose value number is 0 does not count: the search goes on.
  virtual std::int32_t ValueNumberFor(std::string_view name, std::int32_t number);
  // The texts answered below are new copies the caller owns.
  virtual std::unique_ptr<std::string> ValueTextFor(std::string_view name, std::int32_t number);
  virtual std::unique_ptr<std::string> ValueTextForName(std::string_view name);
  virtual std::unique_ptr<std::string> ValueTextForNumber(std::int32_t number);
  // The key name of the pair at the 1-based position; null outside the list.
  virtual std::unique_ptr<std::string> KeyNameAt(std::int32_t position);
};
