// The records of one code of a map file, in file order. A record is found by its key name, by
// its key name and key number, or by its key number alone; the first one in file order that
// matches wins, and a key name "*" matches any name (never a number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MkMapTable {
 public:
  // The key name that matches any name.
  static constexpr std::string_view kAnyName = "*";

  struct Entry {
    std::string keyName;
    std::int32_t keyNumber;
    std::string valueText;
    std::int32_t valueNumber;
  };

  void Add(std::string keyName, std::int32_t keyNumber, std::string valueText, std::int32_t valueNumber);
  // The first entry of that name, else null.
  const Entry* FindByName(std::string_view name) const;
  // The first entry of that name and key number, else null.
  const Entry* Find(std::string_view name, std::int32_t number) const;
  // The first entry of that key number, whatever its name, else null.
  const Entry* FindByNumber(std::int32_t number) const;
  const std::vector<Entry>& Entries() const { return m_entries; }
  bool IsEmpty() const { return m_entries.empty(); }

 private:
  static bool Matches(const Entry& entry, std::string_view name) {
    return entry.keyName == name || entry.keyName == kAnyName;
  }

  std::vector<Entry> m_entries;
};
