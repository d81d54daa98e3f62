// The ordered object list on the kit's list (one column): 1-based positions,
// remove hands an entry back, destroy deletes its object.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "kit/core/vlist.h"

// Entries are object pointers the list never owns on its own: only the
// Destroy operations delete an entry's object, and deleting the list leaves
// every object alive. A position outside 1..count yields 0 or null.
// Made with `MkMake<MkList>()`; its holder names whether its objects end with it.
class MkList : public vlist {
  VK_DECLARE_CLASS(MkList)
 public:
  // An owner with MkEnd::WithObjects: the list and the objects it holds.
  static void EndWithObjects(MkList* list) { list->DestroyWithEntries(); }
  MkList() = default;

  // Storage mode 1, no rows.
  void Init() override;
  void Destroy() override;

  // The caller passes a position in 1..count + 1.
  virtual void InsertAt(vinstance* object, std::int32_t position);
  virtual void Append(vinstance* object);
  virtual void Prepend(vinstance* object);
  // Inserts only for 1 <= position <= count + 1.
  virtual void InsertAtIndex(std::int32_t position, vinstance* object);
  virtual std::int32_t DestroyObject(vinstance* object);
  // From the last entry to the first; 1 for an empty list.
  virtual std::int32_t DestroyAll();
  virtual std::int32_t DestroyAt(std::int32_t position);
  // DestroyAt (position) up to n times, stopping at the first 0.
  virtual std::int32_t DestroyRange(std::int32_t position, std::int32_t n);
  virtual std::int32_t DestroyFirst();
  virtual std::int32_t DestroyLast();
  // DestroyAll, then deletes this list: the caller's pointer is dead after.
  virtual void DestroyWithEntries();
  // Pointer identity; keyed lists look entries up by their object instead.
  virtual std::int32_t IndexOf(vinstance* object);
  virtual vinstance* GetAt(std::int32_t position);
  virtual vinstance* First();
  virtual vinstance* Last();
  virtual std::int32_t Count();
  virtual vinstance* RemoveLast();
  virtual vinstance* RemoveFirst();
  // The removed entry, now the caller's; null and no change outside 1..count.
  virtual vinstance* RemoveAt(std::int32_t position);
  // RemoveAt (position) up to n times, stopping at the first null.
  virtual std::int32_t RemoveRange(std::int32_t position, std::int32_t n);
  // The first occurrence; 1 when found.
  virtual std::int32_t Remove(vinstance* object);
  virtual vinstance* Pop();
  virtual void Push(vinstance* object);
  // From the reference's position (the one after it when `after`), takes
  // count - p entries: the last entry is never among them. 0 and no change
  // when the reference is absent.
  virtual std::int32_t RemoveFrom(vinstance* reference, bool after, bool destroy);

  // Deletes the list when set; the entries' objects are not touched.
  static void DeleteList(MkList* list) { delete list; }
};
