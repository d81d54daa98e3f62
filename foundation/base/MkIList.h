// The keyed list on MkList: entries (name, number, flag, object) that the
// list owns, looked up by any field; sorted unique insertion by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/MkList.h"
#include "foundation/base/MkOwner.h"

class MkItem;

// Every keyed operation that takes an entry off deletes the entry; those
// named Delete... delete its object as well. The generic MkList operations
// work on the entries themselves (GetAt answers an MkItem). Deleting the list
// deletes its entries, never their objects.
// A name passed in goes to the new entry; one an add refuses (it answers 0)
// is freed with its owner.
class MkIList : public MkList {
  VK_DECLARE_CLASS(MkIList)
 public:
  // An owner with MkEnd::WithObjects: the list, its entries and their objects.
  static void EndWithObjects(MkIList* list) { DeleteAll(list); }
  MkIList() = default;

  void Destroy() override;

  // A list view shows each entry's name (row r is entry r + 1).
  const void* GetCellContent(int row, int column) const override;
  const char* GetCellText(int row, int column) const override;

  // By the entries' objects: DestroyObject, Remove and RemoveFrom follow.
  std::int32_t IndexOf(vinstance* object) override;
  // A new entry holding the object, at position 1.
  void Push(vinstance* object) override;
  // The entries taken off here go back to no caller, so they are deleted.
  std::int32_t RemoveRange(std::int32_t position, std::int32_t n) override;
  std::int32_t Remove(vinstance* object) override;

  void AppendObject(vinstance* object);
  void AppendName(std::unique_ptr<std::string> name);
  void AppendNumber(std::int32_t number);
  void AppendNumberObject(std::int32_t number, vinstance* object);
  void PrependObject(vinstance* object);
  void PrependNumber(std::int32_t number);
  void PrependNumberObject(std::int32_t number, vinstance* object);
  // Nothing outside 1..count + 1.
  void InsertNumberObjectAt(std::int32_t position, std::int32_t number, vinstance* object);

  // Add-once: 1 when added, 0 (nothing added) otherwise.
  std::int32_t AppendItemUnique(MkItem* entry);
  std::int32_t AddNameObject(std::unique_ptr<std::string> name, vinstance* object);
  std::int32_t AddNameObjectUniqueObject(std::unique_ptr<std::string> name, vinstance* object);
  std::int32_t AddNameNumberObject(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object);
  std::int32_t AddNameNumberFlagObject(std::unique_ptr<std::string> name, std::int32_t number, std::uint8_t flag,
                                       vinstance* object);
  std::int32_t AddNumber(std::int32_t number);

  // Keeps the list in ascending byte order of names, no two equal: 0 for a
  // name already present (or a null name).
  std::int32_t InsertSortedByName(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object);
  // The same with a copy of the name made only when the entry goes in.
  std::int32_t InsertSortedByNameCopy(std::string_view name, std::int32_t number, vinstance* object);
  // Before the first entry whose name is not below the new one; 0 when an
  // entry already holds the object. Names may repeat, objects may not.
  std::int32_t InsertSortedUniqueObject(std::unique_ptr<std::string> name, std::int32_t number, vinstance* object);

  // Deletes every entry's object (when set), every entry and the list, and
  // sets the caller's pointer to null: the list cannot be used after it.
  static void DeleteAll(MkIList*& list);
  std::int32_t DeleteAt(std::int32_t position);
  std::int32_t DeleteAllWithNumber(std::int32_t number);

  // The entry is deleted, its object stays; 1 when found.
  std::int32_t RemoveItem(MkItem* entry);
  std::int32_t RemoveObject(vinstance* object);
  std::int32_t RemoveNumber(std::int32_t number);
  std::int32_t RemoveByNumber(std::int32_t number);
  std::int32_t DestroyEntryAt(std::int32_t position);
  vinstance* PopFirstObject();
  std::int32_t PopFirstNumber();

  // First match; 0 when none.
  std::int32_t PositionOfName(std::string_view name);
  std::int32_t PositionOfNumber(std::int32_t number);
  std::int32_t PositionOfFlag(std::uint8_t flag);
  std::int32_t PositionOfNameNumber(std::string_view name, std::int32_t number);
  std::int32_t PositionOfItem(MkItem* entry);
  std::int32_t PositionOfObject(vinstance* object);

  MkItem* ItemForObject(vinstance* object);
  MkItem* ItemForName(std::string_view name);
  MkItem* ItemForNumber(std::int32_t number);
  MkItem* ItemForNameNumber(std::string_view name, std::int32_t number);

  vinstance* ObjectForName(std::string_view name);
  vinstance* ObjectForNumber(std::int32_t number);
  vinstance* ObjectForNameNumber(std::string_view name, std::int32_t number);
  // Direct for consecutively numbered entries, else ObjectForNumber.
  vinstance* ObjectForNumberFast(std::int32_t number);

  std::int32_t HasObject(vinstance* object);
  std::int32_t HasName(std::string_view name);
  std::int32_t HasNumber(std::int32_t number);
  std::int32_t HasNameNumber(std::string_view name, std::int32_t number);
  std::int32_t HasItem(MkItem* entry);

  // Null or 0 outside 1..count.
  std::string* NameAt(std::int32_t position);
  std::int32_t NumberAt(std::int32_t position);
  std::uint8_t FlagAt(std::int32_t position);
  vinstance* ObjectAt(std::int32_t position);
  void SetNumberAt(std::int32_t position, std::int32_t number);
  void SetFlagAt(std::int32_t position, std::uint8_t flag);

  // Entry i gets start + i - 1.
  void Renumber(std::int16_t start);

  MkItem* EntryAt(std::int32_t position);

 private:
  // Deletes the entries still held, never their objects.
  void DeleteEntries();
  std::int32_t DeleteEntryAt(std::int32_t position, bool withObject);
};
