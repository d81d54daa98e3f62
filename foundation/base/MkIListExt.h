// The smaller keyed list on MkListExt (clients of shared data, a few
// managers): its searches walk the list with the list's own cursor.
#pragma once

#include <cstdint>

#include "foundation/base/MkListExt.h"
#include "foundation/base/MkOwner.h"

class MkItem;

// The entries are MkItem records the list owns; removing an entry deletes
// the record and keeps its object, and deleting the list deletes its
// records, never their objects. Searches move the walk cursor, so a caller
// never interleaves its own walk with them.
class MkIListExt : public MkListExt {
  VK_DECLARE_CLASS(MkIListExt)
 public:
  // An owner with MkEnd::WithObjects: the list, its entries and their objects.
  static void EndWithObjects(MkIListExt* list) { DeleteWithObjects(list); }
  MkIListExt() = default;

  void Destroy() override;

  // By the entries' objects.
  std::int32_t IndexOf(vinstance* object) override;
  void Push(vinstance* object) override;
  // The entries taken off here go back to no caller, so they are deleted.
  std::int32_t RemoveRange(std::int32_t position, std::int32_t n) override;
  std::int32_t Remove(vinstance* object) override;

  void AppendObject(vinstance* object);
  void AppendNumber(std::int32_t number);
  void AppendNumberObject(std::int32_t number, vinstance* object);
  // Deletes every entry's object (when set), every entry and the list, and
  // sets the caller's pointer to null.
  static void DeleteWithObjects(MkIListExt*& list);
  // The entry's object (when set) and the entry; 1, or 0 outside 1..count.
  std::int32_t DeleteAt(std::int32_t position);
  std::int32_t DeleteRange(std::int32_t position, std::int32_t n);
  // The entry is deleted, its object kept; 1 when found.
  std::int32_t RemoveEntry(MkItem* entry);
  std::int32_t RemoveObject(vinstance* object);
  std::int32_t PositionOfObject(vinstance* object);
  // By the entry's identity.
  std::int32_t IndexOfEntry(MkItem* entry);
  MkItem* EntryForObject(vinstance* object);
  MkItem* EntryForNumber(std::int32_t number);
  vinstance* ObjectForNumber(std::int32_t number);
  vinstance* ObjectAt(std::int32_t position);
  std::int32_t NumberAt(std::int32_t position);
  std::int32_t LastNumber();
  vinstance* LastObject();
  vinstance* PopFirstObject();

  MkItem* EntryAt(std::int32_t position);

 private:
  void DeleteEntries();
};
