/*
 * Presents the kit's row list as a list of object pointers: position p is row p - 1, column 0.
 * RemoveAt is the common way out; the Remove and Pop calls hand the entry back or drop it from the
 * list, while the Destroy calls also delete it. Searches go through IndexOf, so a subclass that
 * overrides it changes what DestroyObject, Remove and RemoveFrom match.
 */
#include "foundation/base/MkList.h"

#include "foundation/base/MkObject.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkList, vlist)

void MkList::Init() {
  vlist::Init();
  SetStorageMode(1);
  SetRowCount(0);
}

void MkList::Destroy() {
  // The kit list's own destruction; a kit failure there is not the caller's.
  try {
    vlist::Destroy();
  } catch (const vexception&) {
  }
}

// Makes no range check: the caller must keep the position within 1..count + 1. Position 3 opens
// row 2 and then fills it.
void MkList::InsertAt(vinstance* object, std::int32_t position) {
  InsertRows(position - 1, 1);
  SetCellValue(position - 1, 0, object);
}

void MkList::Append(vinstance* object) { AppendRow(object); }

void MkList::Prepend(vinstance* object) { InsertAt(object, 1); }

// Outside the range nothing is stored and the object stays with the caller.
void MkList::InsertAtIndex(std::int32_t position, vinstance* object) {
  if (position < 1 || position > Count() + 1) return;
  InsertAt(object, position);
}

std::int32_t MkList::DestroyObject(vinstance* object) {
  // Without this, a null would match an empty slot and remove it.
  if (!object) return 0;
  std::int32_t p = IndexOf(object);
  return p > 0 ? DestroyAt(p) : 0;
}

// Runs from the end so that no remaining row has to move. An empty list answers 1.
std::int32_t MkList::DestroyAll() {
  std::int32_t result = 1;
  for (std::int32_t p = Count(); p >= 1; --p) result = DestroyAt(p);
  return result;
}

std::int32_t MkList::DestroyAt(std::int32_t position) {
  if (position < 1 || position > Count()) return 0;
  MkObject::Delete(RemoveAt(position));
  return 1;
}

// Later entries move into the fixed position: position 4 with n = 10 on five entries destroys two
// and answers 2.
std::int32_t MkList::DestroyRange(std::int32_t position, std::int32_t n) {
  std::int32_t done = 0;
  while (done < n && DestroyAt(position)) ++done;
  return done;
}

std::int32_t MkList::DestroyFirst() { return DestroyAt(1); }

std::int32_t MkList::DestroyLast() { return DestroyAt(Count()); }

// The list must have been made with new, and the caller may not touch it afterwards.
void MkList::DestroyWithEntries() {
  DestroyAll();
  delete this;
}

std::int32_t MkList::IndexOf(vinstance* object) {
  std::int32_t count = Count();
  for (std::int32_t p = 1; p <= count; ++p)
    if (GetCellValue(p - 1, 0) == object) return p;
  return 0;
}

// Null stands for a position outside the list and for an empty slot alike.
vinstance* MkList::GetAt(std::int32_t position) {
  if (position < 1 || position > Count()) return nullptr;
  return GetCellValue(position - 1, 0);
}

vinstance* MkList::First() { return GetAt(1); }

vinstance* MkList::Last() { return GetAt(Count()); }

std::int32_t MkList::Count() { return GetRowCount(); }

// On an empty list this asks for position 0, which RemoveAt answers with null.
vinstance* MkList::RemoveLast() { return RemoveAt(Count()); }

vinstance* MkList::RemoveFirst() { return RemoveAt(1); }

vinstance* MkList::RemoveAt(std::int32_t position) {
  if (position > Count()) return nullptr;
  // Read before the row goes, as the pointer can't be fetched from the list afterwards.
  vinstance* entry = GetAt(position);
  try {
    RemoveRows(position - 1, 1);
  } catch (const vexception&) {
    // Only a position below 1 gets here; the list is unchanged.
  }
  return entry;
}

// Stops at the first null answer, so an empty slot ends the run, unlike in DestroyRange.
std::int32_t MkList::RemoveRange(std::int32_t position, std::int32_t n) {
  std::int32_t done = 0;
  while (done < n && RemoveAt(position)) ++done;
  return done;
}

std::int32_t MkList::Remove(vinstance* object) {
  // The position is kept at full width: a list of more than 32767 entries
  // still removes the right one.
  std::int32_t p = IndexOf(object);
  if (p <= 0) return 0;
  RemoveAt(p);
  return 1;
}

// Push also works at position 1, so the two together act as a stack.
vinstance* MkList::Pop() { return RemoveAt(1); }

void MkList::Push(vinstance* object) { Prepend(object); }

std::int32_t MkList::RemoveFrom(vinstance* reference, bool after, bool destroy) {
  std::int32_t p = IndexOf(reference);
  if (p == 0) return 0;
  if (after) ++p;
  std::int32_t n = Count() - p;
  // RemoveRange may be overridden: in the keyed lists it deletes the records too, so there both
  // choices delete them and leave their objects.
  return destroy ? DestroyRange(p, n) : RemoveRange(p, n);
}
