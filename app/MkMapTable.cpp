#include "app/MkMapTable.h"

#include <utility>

void MkMapTable::Add(std::string keyName, std::int32_t keyNumber, std::string valueText,
                     std::int32_t valueNumber) {
  m_entries.push_back({std::move(keyName), keyNumber, std::move(valueText), valueNumber});
}

const MkMapTable::Entry* MkMapTable::FindByName(std::string_view name) const {
  for (const Entry& entry : m_entries)
    if (Matches(entry, name)) return &entry;
  return nullptr;
}

const MkMapTable::Entry* MkMapTable::Find(std::string_view name, std::int32_t number) const {
  for (const Entry& entry : m_entries)
    if (entry.keyNumber == number && Matches(entry, name)) return &entry;
  return nullptr;
}

const MkMapTable::Entry* MkMapTable::FindByNumber(std::int32_t number) const {
  for (const Entry& entry : m_entries)
    if (entry.keyNumber == number) return &entry;
  return nullptr;
}
