// The ordered object list on the kit's object list, with a walk cursor of
// its own: 1-based positions, remove hands an entry back, destroy deletes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "kit/core/vobjectList.h"

// Entries are object pointers the list never owns on its own: only the
// Destroy operations delete an entry's object. A walk (Start, Next,
// Previous) treats a null entry as the end, so walked lists hold no nulls.
// Made with `MkMake<MkListExt>()`; its holder names whether its objects end with it.
class MkListExt : public vobjectList {
  VK_DECLARE_CLASS(MkListExt)
 public:
  // An owner with MkEnd::WithObjects: the list and the objects it holds.
  static void EndWithObjects(MkListExt* list) { list->DestroyAllAndSelf(); }
  MkListExt() = default;

  void Init() override;
  void Destroy() override;

  // The caller passes a position in 1..count + 1.
  virtual void InsertAt(vinstance* object, std::int32_t position);
  virtual void Append(vinstance* object);
  // Append without the calls through the list's own operations, for a reader filling a list
  // it made.
  void AppendInPlace(vinstance* object) { AppendObject(object); }
  virtual void Prepend(vinstance* object);
  // Inserts only for 1 <= position <= count + 1.
  virtual void InsertAtChecked(std::int32_t position, vinstance* object);
  virtual std::int32_t DestroyObject(vinstance* object);
  virtual std::int32_t DestroyAll();
  virtual std::int32_t DestroyAt(std::int32_t position);
  virtual std::int32_t DestroyRange(std::int32_t position, std::int32_t n);
  virtual std::int32_t DestroyFirst();
  virtual std::int32_t DestroyLast();
  // DestroyAll, then deletes this list: the caller's pointer is dead after.
  virtual void DestroyAllAndSelf();
  // The position of the entry under the cursor; 0 off the entries.
  virtual std::int32_t CursorIndex();
  // 0 for null or absent, else the first occurrence.
  virtual std::int32_t IndexOf(vinstance* object);
  virtual vinstance* At(std::int32_t position);
  virtual vinstance* First();
  virtual vinstance* Last();
  virtual std::int32_t Count();
  virtual vinstance* RemoveLast();
  virtual vinstance* RemoveFirst();
  virtual vinstance* RemoveAt(std::int32_t position);
  virtual std::int32_t RemoveRange(std::int32_t position, std::int32_t n);
  virtual std::int32_t Remove(vinstance* object);
  // One step of the walk; null past either end, and before any Start.
  virtual vinstance* Next();
  virtual vinstance* Previous();
  virtual vinstance* RemoveFirstEntry();
  // Starts a walk on the first entry (fromFirst) or the last; null when empty.
  virtual vinstance* Start(bool fromFirst);
  virtual void Push(vinstance* object);
  virtual std::int32_t RemoveFrom(vinstance* reference, bool after, bool destroy);

  static void DeleteList(MkListExt* list) { delete list; }

 private:
  // The walk is kept as array indexes, not slot pointers, so a walk that a
  // caller goes on with after changing the list reads nothing stale: it
  // stops at the array's end, and it begins at the first entry. 32 bits, as
  // the count; the count is the array's own: a document holds a list for
  // every unit with children.
  static constexpr std::int32_t kNoCursor = -2;
  std::int32_t m_cursor = kNoCursor;
  std::int32_t m_walkEnd = 0;
};
