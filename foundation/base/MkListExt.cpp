/*
 * Maps 1-based positions onto the kit array's 0-based indexes and adds a walk kept as an index and
 * an end. Append, Prepend and the checked insert go through the virtual InsertAt, removals through
 * RemoveAt and deletions through DestroyAt, so overriding one of these changes its callers too. A
 * walk begins with Start, which sets both cursor and end; Next and Previous then move the cursor,
 * and edits to the list do not adjust it.
 */
#include "foundation/base/MkListExt.h"

#include "foundation/base/MkObject.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkListExt, vobjectList)

void MkListExt::Init() {
  vobjectList::Init();
  m_cursor = kNoCursor;
  m_walkEnd = 0;
}

void MkListExt::Destroy() {
  // A kit exception while the entries come off is swallowed, so the base Destroy still runs.
  try {
    // Non-virtual on purpose: taking the entries off is all a plain delete
    // does, whatever the subclass does with entries it removes.
    MkListExt::RemoveRange(1, MkListExt::Count());
  } catch (const vexception&) {
  }
  vobjectList::Destroy();
}

void MkListExt::InsertAt(vinstance* object, std::int32_t position) {
  InsertObjectAt(position - 1, object);
}

void MkListExt::Append(vinstance* object) { InsertAt(object, Count() + 1); }

void MkListExt::Prepend(vinstance* object) { InsertAt(object, 1); }

void MkListExt::InsertAtChecked(std::int32_t position, vinstance* object) {
  if (position < 1 || position > Count() + 1) return;
  InsertAt(object, position);
}

std::int32_t MkListExt::DestroyObject(vinstance* object) {
  if (!object) return 0;
  std::int32_t p = IndexOf(object);
  return p > 0 ? DestroyAt(p) : 0;
}

std::int32_t MkListExt::DestroyAll() {
  std::int32_t result = 1;
  // Running downwards keeps the positions still to visit valid: three entries go as 3, 2, 1. The
  // result is that of the last call, and an empty list keeps the 1.
  for (std::int32_t p = Count(); p >= 1; --p) result = DestroyAt(p);
  return result;
}

std::int32_t MkListExt::DestroyAt(std::int32_t position) {
  if (position < 1 || position > Count()) return 0;
  // The entry leaves the list before its object is deleted, so its slot never points at a dead
  // object.
  MkObject::Delete(RemoveAt(position));
  return 1;
}

std::int32_t MkListExt::DestroyRange(std::int32_t position, std::int32_t n) {
  // The position stays fixed because later entries move down: DestroyRange(2, 2) on A B C D
  // deletes B and C.
  std::int32_t done = 0;
  while (done < n && DestroyAt(position)) ++done;
  return done;
}

std::int32_t MkListExt::DestroyFirst() { return DestroyAt(1); }

std::int32_t MkListExt::DestroyLast() { return DestroyAt(Count()); }

void MkListExt::DestroyAllAndSelf() {
  // The objects must go first, since deleting the list only takes its entries off.
  DestroyAll();
  delete this;
}

std::int32_t MkListExt::CursorIndex() {
  // A cursor of -2 (no walk), -1 (stepped before the first entry) or at or past the current count
  // has no entry under it.
  if (m_cursor < 0 || m_cursor >= static_cast<std::ptrdiff_t>(GetObjectCount())) return 0;
  // By pointer identity even in a keyed list, whose IndexOf looks at the
  // entries' objects and would never find the entry itself.
  return MkListExt::IndexOf(ArrayBegin()[m_cursor]);
}

std::int32_t MkListExt::IndexOf(vinstance* object) {
  if (!object) return 0;
  std::ptrdiff_t index = FindObject(object);
  // Index 0 becomes position 1, which leaves 0 free to mean absent.
  return index < 0 ? 0 : static_cast<std::int32_t>(index + 1);
}

vinstance* MkListExt::At(std::int32_t position) {
  if (position < 1 || position > Count()) return nullptr;
  return ArrayBegin()[position - 1];
}

vinstance* MkListExt::First() { return At(1); }

vinstance* MkListExt::Last() { return At(Count()); }

std::int32_t MkListExt::Count() { return static_cast<std::int32_t>(GetObjectCount()); }

vinstance* MkListExt::RemoveLast() { return RemoveAt(Count()); }

vinstance* MkListExt::RemoveFirst() { return RemoveAt(1); }

vinstance* MkListExt::RemoveAt(std::int32_t position) {
  if (position > Count()) return nullptr;
  // Read before the removal, because afterwards the slot no longer holds this entry.
  vinstance* entry = At(position);
  try {
    RemoveObjectAt(position - 1);
  } catch (const vexception&) {
    // Only a position below 1 gets here; the list stays.
  }
  return entry;
}

std::int32_t MkListExt::RemoveRange(std::int32_t position, std::int32_t n) {
  std::int32_t done = 0;
  while (done < n && RemoveAt(position)) ++done;
  return done;
}

std::int32_t MkListExt::Remove(vinstance* object) {
  // Full-width position: more than 32767 children still remove the right one.
  std::int32_t p = IndexOf(object);
  if (p <= 0) return 0;
  RemoveAt(p);
  return 1;
}

vinstance* MkListExt::Next() {
  if (m_cursor == kNoCursor) return nullptr;
  // The cursor stops at m_walkEnd, so further calls keep giving null and one Previous returns to
  // the last entry: with three entries it rests at 3, then steps back to index 2.
  if (m_cursor < m_walkEnd) ++m_cursor;
  // The end dates from Start, so entries appended during the walk are not reached; the second test
  // covers a list that has shrunk since.
  if (m_cursor >= m_walkEnd || m_cursor >= static_cast<std::ptrdiff_t>(GetObjectCount())) return nullptr;
  return ArrayBegin()[m_cursor];
}

vinstance* MkListExt::Previous() {
  if (m_cursor == kNoCursor) return nullptr;
  // Stops at -1, from where Next steps to index 0 again.
  if (m_cursor >= 0) --m_cursor;
  if (m_cursor < 0 || m_cursor >= static_cast<std::ptrdiff_t>(GetObjectCount())) return nullptr;
  return ArrayBegin()[m_cursor];
}

vinstance* MkListExt::RemoveFirstEntry() { return RemoveAt(1); }

vinstance* MkListExt::Start(bool fromFirst) {
  // An empty list leaves this value in place, so Next and Previous keep returning null.
  m_cursor = kNoCursor;
  m_walkEnd = static_cast<std::int32_t>(GetObjectCount());
  if (m_walkEnd == 0) return nullptr;
  m_cursor = fromFirst ? 0 : m_walkEnd - 1;
  return ArrayBegin()[m_cursor];
}

void MkListExt::Push(vinstance* object) { Prepend(object); }

std::int32_t MkListExt::RemoveFrom(vinstance* reference, bool after, bool destroy) {
  std::int32_t p = IndexOf(reference);
  if (p == 0) return 0;
  if (after) ++p;
  // With five entries and the reference at 2, n is 3 and entries 2 to 4 go; with `after`, p is 3,
  // n is 2 and entries 3 and 4 go. When `after` follows the last entry, n is -1 and nothing is
  // taken.
  std::int32_t n = Count() - p;
  return destroy ? DestroyRange(p, n) : RemoveRange(p, n);
}
