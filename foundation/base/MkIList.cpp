/*
 * Wraps names, numbers, flags and objects in MkItem records and keeps the records as the rows of
 * an MkList, at positions counted from 1. Lookups scan from the front through FindPosition, which
 * yields a position or 0; the accessors turn that position into an entry or one of its fields, and
 * 0 turns into null or 0. Most removals end in DeleteEntryAt, which deletes the record and, on
 * request, its object. EntryAt casts without a check, so a stored row must be an MkItem or null,
 * even when it comes in through the inherited list calls.
 */
#include "foundation/base/MkIList.h"

#include "foundation/base/MkItem.h"

#include <utility>

VK_DEFINE_CLASS(MkIList, MkList)

namespace {
// An entry without a name matches no text, not even an empty one. The sorted inserts differ: they
// treat a missing name as empty text.
bool NameIs(const MkItem* entry, std::string_view name) {
  return entry->GetName() && MkItem::CompareNames(*entry->GetName(), name) == 0;
}

// The first position whose entry satisfies `match`; a null entry (stored
// through the generic list operations) matches nothing.
template <class Match>
std::int32_t FindPosition(MkIList& list, Match match) {
  // The count is read once, so `match` must not add or remove entries.
  std::int32_t count = list.Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkItem* entry = list.EntryAt(p);
    if (entry && match(entry)) return p;
  }
  return 0;
}
}  // namespace

void MkIList::Destroy() {
  // The entries are the list's records: a list deleted on its own must not
  // leave them behind. Their objects stay.
  DeleteEntries();
  // The base goes last, because DeleteEntries still needs the rows to count and take off.
  MkList::Destroy();
}

// The loop tests Count and not the result of RemoveLast, so an empty slot does not end it early.
// Taking from the end moves no other row.
void MkIList::DeleteEntries() {
  while (Count() > 0) MkObject::Delete(RemoveLast());
}

const void* MkIList::GetCellContent(int row, int column) const { return GetCellText(row, column); }

// Rows count from 0 and the column is ignored. The text belongs to the entry's name, so the
// pointer is good only while that name stays in place.
const char* MkIList::GetCellText(int row, int) const {
  if (row < 0 || row >= GetRowCount()) return nullptr;
  auto* entry = static_cast<MkItem*>(GetCellValue(row, 0));
  return entry && entry->GetName() ? entry->GetName()->c_str() : nullptr;
}

MkItem* MkIList::EntryAt(std::int32_t position) { return static_cast<MkItem*>(GetAt(position)); }

std::int32_t MkIList::IndexOf(vinstance* object) { return PositionOfObject(object); }

// The object gets wrapped, but the inherited Pop answers the record itself, undeleted.
// PopFirstObject is the call that gives the object back and deletes the record.
void MkIList::Push(vinstance* object) { PrependObject(object); }

// The position stays fixed while later entries move down into it: position 2 with n = 3 on four
// entries deletes the old entries 2, 3 and 4 and answers 3.
std::int32_t MkIList::RemoveRange(std::int32_t position, std::int32_t n) {
  return MkDeleteEntryRange(*this, position, n);
}

// Takes off the first entry that holds the object. A null object finds the first entry without
// one.
std::int32_t MkIList::Remove(vinstance* object) {
  std::int32_t p = IndexOf(object);
  if (p <= 0) return 0;
  MkObject::Delete(RemoveAt(p));
  return 1;
}

void MkIList::AppendObject(vinstance* object) { Append(new MkItem(object)); }
void MkIList::AppendName(std::unique_ptr<std::string> name) { Append(new MkItem(std::move(name))); }
void MkIList::AppendNumber(std::int32_t number) { Append(new MkItem(number)); }
void MkIList::AppendNumberObject(std::int32_t number, vinstance* object) {
  Append(new MkItem(number, object));
}
void MkIList::PrependObject(vinstance* object) { Prepend(new MkItem(object)); }
void MkIList::PrependNumber(std::int32_t number) { Prepend(new MkItem(number)); }
void MkIList::PrependNumberObject(std::int32_t number, vinstance* object) {
  Prepend(new MkItem(number, object));
}

void MkIList::InsertNumberObjectAt(std::int32_t position, std::int32_t number, vinstance* object) {
  // Checked before the entry is made, since InsertAt does no check of its own. With three entries,
  // 1 to 4 are accepted and 4 appends.
  if (position < 1 || position > Count() + 1) return;
  InsertAt(new MkItem(number, object), position);
}

// Compares by identity, so a different entry with equal fields still goes in. When the answer is 0
// the list has taken nothing over and a refused entry remains the caller's.
std::int32_t MkIList::AppendItemUnique(MkItem* entry) {
  if (!entry || HasItem(entry)) return 0;
  Append(entry);  // the list owns the entry from here
  return 1;
}

// Only names are compared, and a null name skips the test, so unnamed entries may repeat.
std::int32_t MkIList::AddNameObject(std::unique_ptr<std::string> name, vinstance* object) {
  if (name && HasName(*name)) return 0;
  Append(new MkItem(std::move(name), object));
  return 1;
}

// The object alone decides and the name may repeat. A null object counts as a value: once an entry
// without an object is present, another one is refused.
std::int32_t MkIList::AddNameObjectUniqueObject(std::unique_ptr<std::string> name, vinstance* object) {
  if (HasObject(object)) return 0;
  Append(new MkItem(std::move(name), object));
  return 1;
}

std::int32_t MkIList::AddNameNumberObject(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object) {
  return AddNameNumberFlagObject(std::move(name), number, 0, object);
}

// Name and number together form the key: ("a", 1) and ("a", 2) can both be present, while a second
// ("a", 1) is refused even with another flag or object.
std::int32_t MkIList::AddNameNumberFlagObject(std::unique_ptr<std::string> name, std::int32_t number, std::uint8_t flag,
                                              vinstance* object) {
  if (name && HasNameNumber(*name, number)) return 0;
  Append(new MkItem(std::move(name), number, flag, object));
  return 1;
}

// Entries made without a number carry 0, so adding 0 is refused as soon as one of those is
// present.
std::int32_t MkIList::AddNumber(std::int32_t number) {
  if (HasNumber(number)) return 0;
  AppendNumber(number);
  return 1;
}

// Walks to the first larger name and inserts before it. With "a" and "c" present, "b" compares
// above "a", then below "c", and goes in at position 2. If no name is larger, p ends at count + 1
// and the entry is appended. The duplicate test relies on the list being sorted already, because
// the walk stops at the first larger name.
std::int32_t MkIList::InsertSortedByName(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object) {
  if (!name) return 0;
  std::int32_t count = Count();
  std::int32_t p = 1;
  for (; p <= count; ++p) {
    const std::string* there = EntryAt(p) ? EntryAt(p)->GetName() : nullptr;
    // An unnamed entry compares as empty text, so it sorts first, and an empty new name counts as
    // its duplicate.
    int order = MkItem::CompareNames(*name, there ? std::string_view(*there) : std::string_view());
    if (order == 0) return 0;
    if (order < 0) break;
  }
  InsertAt(new MkItem(std::move(name), number, object), p);
  return 1;
}

// The view must stay valid through the whole walk, as the text is copied only at the insertion.
std::int32_t MkIList::InsertSortedByNameCopy(std::string_view name, std::int32_t number, vinstance* object) {
  std::int32_t count = Count();
  std::int32_t p = 1;
  for (; p <= count; ++p) {
    const std::string* there = EntryAt(p) ? EntryAt(p)->GetName() : nullptr;
    int order = MkItem::CompareNames(name, there ? std::string_view(*there) : std::string_view());
    if (order == 0) return 0;
    if (order < 0) break;
  }
  InsertAt(new MkItem(std::make_unique<std::string>(name), number, object), p);
  return 1;
}

// A null name sorts as empty text here instead of being refused.
std::int32_t MkIList::InsertSortedUniqueObject(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object) {
  if (HasObject(object)) return 0;
  std::string_view key = name ? std::string_view(*name) : std::string_view();
  std::int32_t count = Count();
  std::int32_t p = 1;
  for (; p <= count; ++p) {
    const std::string* there = EntryAt(p) ? EntryAt(p)->GetName() : nullptr;
    // Stopping at an equal name puts the new entry in front of its equals: "b" added to "a", "b",
    // "b" lands at position 2.
    if (MkItem::CompareNames(there ? std::string_view(*there) : std::string_view(), key) >= 0) break;
  }
  InsertAt(new MkItem(std::move(name), number, object), p);
  return 1;
}

// The objects go first, because they are reachable only through the entries that
// DestroyWithEntries then deletes together with the list.
void MkIList::DeleteAll(MkIList*& list) {
  if (!list) return;
  MkDeleteEntryObjects(*list);
  list->DestroyWithEntries();
  list = nullptr;
}

// The entry leaves the list before anything is deleted, and its object is read from it before the
// entry itself goes. An empty slot inside the range is taken off too and answers 1.
std::int32_t MkIList::DeleteEntryAt(std::int32_t position, bool withObject) {
  if (position < 1 || position > Count()) return 0;
  auto* entry = static_cast<MkItem*>(RemoveAt(position));
  if (entry && withObject) MkObject::Delete(entry->GetObject());
  MkObject::Delete(entry);
  return 1;
}

std::int32_t MkIList::DeleteAt(std::int32_t position) { return DeleteEntryAt(position, true); }

std::int32_t MkIList::DeleteAllWithNumber(std::int32_t number) {
  std::int32_t found = 0;
  // Runs from the last position down, so a deletion shifts only entries already visited. Going up,
  // the entry after a deleted one would slide into its place and be skipped.
  for (std::int32_t p = Count(); p >= 1; --p) {
    MkItem* entry = EntryAt(p);
    if (!entry || entry->GetNumber() != number) continue;
    DeleteEntryAt(p, true);
    found = 1;
  }
  return found;
}

// A search that finds nothing gives position 0, which DeleteEntryAt refuses, so these removals
// need no test of their own.
std::int32_t MkIList::RemoveItem(MkItem* entry) { return DeleteEntryAt(PositionOfItem(entry), false); }
std::int32_t MkIList::RemoveObject(vinstance* object) {
  return DeleteEntryAt(PositionOfObject(object), false);
}
std::int32_t MkIList::RemoveNumber(std::int32_t number) {
  return DeleteEntryAt(PositionOfNumber(number), false);
}
std::int32_t MkIList::RemoveByNumber(std::int32_t number) { return RemoveNumber(number); }
std::int32_t MkIList::DestroyEntryAt(std::int32_t position) { return DeleteEntryAt(position, false); }

// The object is read before its entry is deleted. Null means an empty list or a first entry
// without an object; test Count to tell them apart.
vinstance* MkIList::PopFirstObject() {
  if (Count() == 0) return nullptr;
  vinstance* object = ObjectAt(1);
  DeleteEntryAt(1, false);
  return object;
}

// 0 is also the answer for an empty list, so it does not prove that an entry was taken.
std::int32_t MkIList::PopFirstNumber() {
  if (Count() == 0) return 0;
  std::int32_t number = NumberAt(1);
  DeleteEntryAt(1, false);
  return number;
}

std::int32_t MkIList::PositionOfName(std::string_view name) {
  return FindPosition(*this, [&](MkItem* e) { return NameIs(e, name); });
}

std::int32_t MkIList::PositionOfNumber(std::int32_t number) {
  return FindPosition(*this, [&](MkItem* e) { return e->GetNumber() == number; });
}

std::int32_t MkIList::PositionOfFlag(std::uint8_t flag) {
  return FindPosition(*this, [&](MkItem* e) { return e->GetFlag() == flag; });
}

std::int32_t MkIList::PositionOfNameNumber(std::string_view name, std::int32_t number) {
  return FindPosition(*this, [&](MkItem* e) { return e->GetNumber() == number && NameIs(e, name); });
}

// Null is answered before the search, since comparing stored pointers would report an empty slot
// as a match.
std::int32_t MkIList::PositionOfItem(MkItem* entry) {
  // The entry itself, by identity (MkList's search, not this list's).
  return entry ? MkList::IndexOf(entry) : 0;
}

std::int32_t MkIList::PositionOfObject(vinstance* object) {
  return FindPosition(*this, [&](MkItem* e) { return e->GetObject() == object; });
}

// When nothing matches, position 0 reaches GetAt, which answers null.
MkItem* MkIList::ItemForObject(vinstance* object) { return EntryAt(PositionOfObject(object)); }
MkItem* MkIList::ItemForName(std::string_view name) { return EntryAt(PositionOfName(name)); }
MkItem* MkIList::ItemForNumber(std::int32_t number) { return EntryAt(PositionOfNumber(number)); }
MkItem* MkIList::ItemForNameNumber(std::string_view name, std::int32_t number) {
  return EntryAt(PositionOfNameNumber(name, number));
}

vinstance* MkIList::ObjectForName(std::string_view name) { return ObjectAt(PositionOfName(name)); }
vinstance* MkIList::ObjectForNumber(std::int32_t number) { return ObjectAt(PositionOfNumber(number)); }
vinstance* MkIList::ObjectForNameNumber(std::string_view name, std::int32_t number) {
  return ObjectAt(PositionOfNameNumber(name, number));
}

// Guesses the position from the first entry's number: if that is 10, number 13 should sit at 13 -
// 10 + 1 = 4. The guess counts only if the entry there really has the number; otherwise the full
// scan decides.
vinstance* MkIList::ObjectForNumberFast(std::int32_t number) {
  std::int32_t count = Count();
  if (count == 0) return nullptr;
  // Worked out in 64 bits, because the difference of two 32-bit numbers can overflow. A result of
  // 1 is left to the scan, which finds the first entry at once.
  std::int64_t p = std::int64_t{number} - NumberAt(1) + 1;
  if (p >= 2 && p <= count) {
    MkItem* entry = EntryAt(static_cast<std::int32_t>(p));
    if (entry && entry->GetNumber() == number) return entry->GetObject();
  }
  return ObjectForNumber(number);
}

// The tests take full-width positions: a list of more than 32767 entries
// answers them right.
std::int32_t MkIList::HasObject(vinstance* object) { return PositionOfObject(object) > 0; }
std::int32_t MkIList::HasName(std::string_view name) { return PositionOfName(name) > 0; }
std::int32_t MkIList::HasNumber(std::int32_t number) { return PositionOfNumber(number) > 0; }
std::int32_t MkIList::HasNameNumber(std::string_view name, std::int32_t number) {
  return PositionOfNameNumber(name, number) > 0;
}
std::int32_t MkIList::HasItem(MkItem* entry) { return PositionOfItem(entry) > 0; }

// This is the entry's own string, not a copy. Changing it in place can break the order the sorted
// inserts rely on.
std::string* MkIList::NameAt(std::int32_t position) {
  MkItem* entry = EntryAt(position);
  return entry ? entry->GetName() : nullptr;
}

// 0 may be a stored number as well as the sign of a missing entry.
std::int32_t MkIList::NumberAt(std::int32_t position) {
  MkItem* entry = EntryAt(position);
  return entry ? entry->GetNumber() : 0;
}

std::uint8_t MkIList::FlagAt(std::int32_t position) {
  MkItem* entry = EntryAt(position);
  return entry ? entry->GetFlag() : 0;
}

vinstance* MkIList::ObjectAt(std::int32_t position) {
  MkItem* entry = EntryAt(position);
  return entry ? entry->GetObject() : nullptr;
}

// A position without an entry is ignored silently.
void MkIList::SetNumberAt(std::int32_t position, std::int32_t number) {
  if (MkItem* entry = EntryAt(position)) entry->SetNumber(number);
}

void MkIList::SetFlagAt(std::int32_t position, std::uint8_t flag) {
  if (MkItem* entry = EntryAt(position)) entry->SetFlag(flag);
}

// With start 5, three entries get 5, 6 and 7. The sum is made at full width, so numbers may run
// past 32767. An empty slot uses up its number. Afterwards ObjectForNumberFast finds its entries
// without a scan.
void MkIList::Renumber(std::int16_t start) {
  std::int32_t count = Count();
  for (std::int32_t p = 1; p <= count; ++p) SetNumberAt(p, start + p - 1);
}
