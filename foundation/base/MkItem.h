// The entry of the keyed lists: a name, a number, a flag byte and an object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkBasicData.h"

// The name is owned by the entry (a name passed in is taken over) and freed
// with it; the object is never the entry's. Not persistent: the owners of
// stored keyed lists write the fields themselves.
class MkItem : public MkBasicData {
  VK_DECLARE_CLASS(MkItem)
 public:
  // For the factory; Init follows. Every other constructor runs Init itself,
  // then stores the fields it is given.
  MkItem() = default;
  explicit MkItem(std::unique_ptr<std::string> name);
  explicit MkItem(std::int32_t number);
  explicit MkItem(std::uint8_t flag);
  explicit MkItem(vinstance* object);
  MkItem(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object);
  MkItem(std::int32_t number, vinstance* object);
  MkItem(std::unique_ptr<std::string> name, vinstance* object);
  MkItem(std::unique_ptr<std::string> name, std::int32_t number, std::uint8_t flag, vinstance* object);

  void Init() override;
  // Frees the name.
  void Destroy() override;
  // Same number, flag and object, its own copy of the name.
  MkItem* Clone() override;

  // Clear, then store. The old name is not freed: its other holder keeps it.
  void Reset();
  void Reset(std::unique_ptr<std::string> name);
  void Reset(std::int32_t number);
  void Reset(std::uint8_t flag);
  void Reset(vinstance* object);
  void Reset(std::int32_t number, vinstance* object);
  void Reset(std::unique_ptr<std::string> name, vinstance* object);
  void Reset(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object);
  void Reset(std::unique_ptr<std::string> name, std::int32_t number, std::uint8_t flag, vinstance* object);

  std::string* GetName() const { return m_name.get(); }
  std::int32_t GetNumber() const { return m_number; }
  std::uint8_t GetFlag() const { return m_flag; }
  vinstance* GetObject() const { return m_object; }
  // A name the entry held before is freed unless it is the same one (then
  // the entry keeps holding it once).
  void SetName(std::unique_ptr<std::string> name);
  void SetNumber(std::int32_t number) { m_number = number; }
  void SetFlag(std::uint8_t flag) { m_flag = flag; }
  void SetObject(vinstance* object) { m_object = object; }
  // All four fields 0; the name is not freed.
  void Clear();

  // The keyed lists' name order: bytes compared unsigned up to the end of
  // a name (or a zero byte in it); case-sensitive, no locale.
  static int CompareNames(std::string_view a, std::string_view b);

 private:
  // Clear and Reset let go of the name without freeing it (release): its
  // other holder keeps it.
  std::unique_ptr<std::string> m_name;
  std::int32_t m_number = 0;
  std::uint8_t m_flag = 0;
  vinstance* m_object = nullptr;
};

// Takes up to n entries off a keyed list at the position and deletes them (their objects
// stay), stopping at the first position with nothing to take; the number deleted.
template <class KeyedList>
std::int32_t MkDeleteEntryRange(KeyedList& list, std::int32_t position, std::int32_t n) {
  std::int32_t done = 0;
  while (done < n) {
    vinstance* entry = list.RemoveAt(position);
    if (!entry) break;
    MkObject::Delete(entry);
    ++done;
  }
  return done;
}

// Deletes the object of every entry of a keyed list (MkIList or MkIListExt),
// last first, and clears the entries; the entries and the list stay.
template <class KeyedList>
void MkDeleteEntryObjects(KeyedList& list) {
  for (std::int32_t p = list.Count(); p >= 1; --p) {
    MkItem* entry = list.EntryAt(p);
    if (!entry) continue;
    MkObject::Delete(entry->GetObject());
    entry->SetObject(nullptr);
  }
}
