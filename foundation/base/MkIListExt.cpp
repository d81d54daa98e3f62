/*
 * Keeps MkItem records in an MkListExt and finds them by object or number. The searches share the
 * list's single walk cursor through Start and Next, so none of them may be called in the middle of
 * another walk. Removals turn the match into a position, take the record off and delete it;
 * DeleteAt, DeleteRange and DeleteWithObjects delete the object as well.
 */
#include "foundation/base/MkIListExt.h"

#include "foundation/base/MkItem.h"

VK_DEFINE_CLASS(MkIListExt, MkListExt)

void MkIListExt::Destroy() {
  // The entries are the list's records; their objects stay.
  DeleteEntries();
  // The base's destruction comes after the records are gone, as DeleteEntries still counts and
  // removes through the list.
  MkListExt::Destroy();
}

void MkIListExt::DeleteEntries() {
  while (Count() > 0) MkObject::Delete(RemoveLast());
}

// The cast is unchecked, so only MkItem records may be stored here.
MkItem* MkIListExt::EntryAt(std::int32_t position) { return static_cast<MkItem*>(At(position)); }

std::int32_t MkIListExt::IndexOf(vinstance* object) { return PositionOfObject(object); }

void MkIListExt::Push(vinstance* object) { Prepend(new MkItem(object)); }

std::int32_t MkIListExt::RemoveRange(std::int32_t position, std::int32_t n) {
  return MkDeleteEntryRange(*this, position, n);
}

// The object itself survives; just the first record that holds it is deleted.
std::int32_t MkIListExt::Remove(vinstance* object) { return RemoveObject(object); }

void MkIListExt::AppendObject(vinstance* object) { Append(new MkItem(object)); }
void MkIListExt::AppendNumber(std::int32_t number) { Append(new MkItem(number)); }
void MkIListExt::AppendNumberObject(std::int32_t number, vinstance* object) {
  Append(new MkItem(number, object));
}

void MkIListExt::DeleteWithObjects(MkIListExt*& list) {
  if (!list) return;
  // Objects first: once the records are deleted, nothing here leads to them.
  MkDeleteEntryObjects(*list);
  list->DestroyAllAndSelf();
  list = nullptr;
}

// The object is read from the record before the record is deleted, and the range test keeps
// RemoveAt to positions that exist.
std::int32_t MkIListExt::DeleteAt(std::int32_t position) {
  if (position < 1 || position > Count()) return 0;
  auto* entry = static_cast<MkItem*>(RemoveAt(position));
  if (entry) MkObject::Delete(entry->GetObject());
  MkObject::Delete(entry);
  return 1;
}

// The position does not advance, since the next entry moves into it. Position 2 with n = 5 on four
// entries deletes three, then finds 2 beyond the count and answers 3.
std::int32_t MkIListExt::DeleteRange(std::int32_t position, std::int32_t n) {
  std::int32_t done = 0;
  while (done < n && DeleteAt(position)) ++done;
  return done;
}

std::int32_t MkIListExt::RemoveEntry(MkItem* entry) {
  std::int32_t p = IndexOfEntry(entry);
  if (p <= 0) return 0;
  MkObject::Delete(RemoveAt(p));
  return 1;
}

// A null object matches the first record that holds none.
std::int32_t MkIListExt::RemoveObject(vinstance* object) {
  std::int32_t p = PositionOfObject(object);
  if (p <= 0) return 0;
  MkObject::Delete(RemoveAt(p));
  return 1;
}

// p is counted beside the cursor: a match on the third record answers 3. The walk ends at the
// first null the cursor yields.
std::int32_t MkIListExt::PositionOfObject(vinstance* object) {
  std::int32_t p = 1;
  for (auto* entry = static_cast<MkItem*>(Start(true)); entry; entry = static_cast<MkItem*>(Next()), ++p)
    if (entry->GetObject() == object) return p;
  return 0;
}

// The qualified call matters: this class's own IndexOf searches by object and would not compare
// the record.
std::int32_t MkIListExt::IndexOfEntry(MkItem* entry) { return MkListExt::IndexOf(entry); }

MkItem* MkIListExt::EntryForObject(vinstance* object) { return EntryAt(PositionOfObject(object)); }

MkItem* MkIListExt::EntryForNumber(std::int32_t number) {
  for (auto* entry = static_cast<MkItem*>(Start(true)); entry; entry = static_cast<MkItem*>(Next()))
    if (entry->GetNumber() == number) return entry;
  return nullptr;
}

// Null can mean no such number or a record without an object.
vinstance* MkIListExt::ObjectForNumber(std::int32_t number) {
  MkItem* entry = EntryForNumber(number);
  return entry ? entry->GetObject() : nullptr;
}

vinstance* MkIListExt::ObjectAt(std::int32_t position) {
  MkItem* entry = EntryAt(position);
  return entry ? entry->GetObject() : nullptr;
}

std::int32_t MkIListExt::NumberAt(std::int32_t position) {
  MkItem* entry = EntryAt(position);
  return entry ? entry->GetNumber() : 0;
}

std::int32_t MkIListExt::LastNumber() { return NumberAt(Count()); }

vinstance* MkIListExt::LastObject() { return ObjectAt(Count()); }

vinstance* MkIListExt::PopFirstObject() {
  if (Count() == 0) return nullptr;
  // Read first, because the next line deletes the record that holds the pointer.
  vinstance* object = ObjectAt(1);
  MkObject::Delete(RemoveAt(1));
  return object;
}
