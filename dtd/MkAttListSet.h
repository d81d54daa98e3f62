// The attribute lists of one DTD: which definitions apply to an element, lookups by index and
// name, the values a new element unit starts with and the attribute text of a start tag.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"

class MkAttList;
class MkEddInfo;
class MkElement;
class MkHandle;
class MkIList;
class MkList;
class MkSharedAttList;
class MkStream;

// Owns its lists (null lists are never entered). The per-element lookups answer nothing for an
// element whose has-attributes flag is 0, whatever the lists say.
class MkAttListSet : public MkBasicData {
  VK_DECLARE_CLASS(MkAttListSet)
 public:
  // For the factory, which then runs Init.
  MkAttListSet();

  // An empty set.
  void Init() override;
  // Deletes every list, then the set's list.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 n and n MkAttList objects. Null or foreign objects read are left out.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Appends the list and takes it over; null changes nothing.
  virtual void AddList(MkOwner<MkAttList> list);
  // Each list asked in set order; the first definition found, or null.
  virtual MkAttDefinition* AttributeByIndex(std::uint16_t index);
  virtual MkAttDefinition* AttributeByName(const MkHandle* name);
  // A new list of the definitions of every list the element uses, first list first (a name
  // defined in two of them occurs twice); null when there is none. The caller deletes the
  // list, not the definitions.
  virtual MkList* DefinitionsForElement(const MkElement* element);
  // The same definitions, in the same order, appended to `out`: no list is made.
  void AppendDefinitions(const MkElement* element, std::vector<MkAttDefinition*>& out);
  // The first list, in set order, that the element uses; null if none.
  virtual MkAttList* ListForElement(const MkElement* element);
  // A new keyed list of (name, definition), one entry per distinct name, the first definition
  // of a name winning. The caller owns the list, not the definitions.
  virtual MkIList* NameIndex();
  // A new handle with the text that follows the element name in a start tag written for the
  // output code, from the instances (MkAttInst) with the model's syntax; null when the
  // instance list is null. The caller owns it. An instance without value text is left out; so
  // is one whose value the DTD gives by default (in a syntax that minimises tags, a #FIXED
  // value too), unless the attribute is #REQUIRED or its value was set in the editor.
  virtual MkHandle* AttributeSpecText(MkList* instances, MkEddInfo* model, std::int32_t code,
                                      MkElement* element);
  // A new list of MkAttInst, one per definition of the element, each with the definition's
  // index, the value a new element gets (NewElementValue) and state 701; null when the element
  // has no definitions. The caller owns the list and the instances.
  virtual MkList* DefaultInstances(const MkElement* element, const MkValueInUse& inUse = {});
  // Whether the element has a #REQUIRED IDREF or IDREFS attribute: a new one could name no ID
  // but by its stand-in, which names none.
  virtual bool RequiresReference(const MkElement* element);
  // What an attribute of a new element holds: a #REQUIRED one the declared value's stand-in (an
  // ID a fresh identifier the values in use do not hold), a defaulted one its default, any other
  // none (unset). A new handle the caller owns.
  static MkHandle* NewElementValue(MkAttDefinition* definition, const MkValueInUse& inUse = {});
  // The same for an element unit read from a file, before its tag's values are stored: each
  // instance holds the definition's OmittedValue, so an attribute the tag leaves out and the
  // DTD gives no value has none. Null when the element has no definitions.
  MkList* OmittedInstances(const MkElement* element);
  // The same instances held once for every unit of the element, as the definitions stand now:
  // the caller takes a use of it (MkSharedAttList::TakeUse). Null when the element has no
  // definitions.
  MkSharedAttList* SharedOmittedInstances(const MkElement* element);

  // The index a new definition gets: `start`, or one above the highest index held when that
  // is at least `start`, so a new definition never takes an index stored ones have. When the
  // highest index is the largest 16-bit one, the lowest free index from `start` up.
  std::uint16_t NextAttributeIndex(std::uint16_t start);

  // The names the document tree knows these by.
  MkList* DefaultAttributes(const MkElement* element, const MkValueInUse& inUse = {}) {
    return DefaultInstances(element, inUse);
  }
  MkAttDefinition* AttributeDefinition(std::uint16_t index) { return AttributeByIndex(index); }

  MkList* GetLists() {
    MkAttList::NoteChange();
    return m_lists.get();
  }

 private:
  MkOwner<MkList, MkEnd::WithObjects> m_lists;
  // The lookups every start tag makes, as the lists stood at the change count they were built
  // at: a DTD holds hundreds of lists and thousands of definitions.
  void Reindex() {
    if (!m_indexed || m_indexedChanges != MkAttList::Changes()) Rebuild();
  }
  void Rebuild();
  // The lists that name `element`, in set order; null for none.
  const std::vector<MkAttList*>* ListsNaming(const MkElement* element);
  static std::int32_t CountDefinitions(const std::vector<MkAttList*>& lists);
  // Each definition of the lists in order, handed to `take`.
  template <class Take>
  static void EachDefinition(const std::vector<MkAttList*>& lists, Take take) {
    for (MkAttList* list : lists) {
      const std::int32_t n = list->CountAttributes();
      for (std::int32_t i = 1; i <= n; ++i) take(list->AttributeAt(i));
    }
  }
  // Whether the shared instances are what OmittedInstances would make for the definitions.
  static bool SharedListHolds(const MkSharedAttList* shared, const std::vector<MkAttList*>& lists);
  void LetGoOfSharedLists();
  // Per element, its shared omitted instances as last made, one use held; checked against the
  // definitions each time they are handed out.
  std::unordered_map<const MkElement*, MkSharedAttList*> m_sharedOmitted;
  // The first definition of each index, in set order, at the index; null where none.
  std::vector<MkAttDefinition*> m_byIndex;
  // The lists that name each element id, in set order.
  std::unordered_map<std::int16_t, std::vector<MkAttList*>> m_byElement;
  std::uint64_t m_indexedChanges = 0;
  bool m_indexed = false;
  // For the lowest free index, which a tag that infers thousands of definitions past the
  // last index asks for each: the indexes the definitions hold, brought up to date with the
  // definitions added since (each list's count when last read) and made again after any other
  // change, which may free one; every index from m_takenFrom up was found taken.
  void UpdateTakenIndexes();
  std::vector<bool> m_taken;
  std::vector<std::int32_t> m_takenCounts;
  std::uint64_t m_takenOthers = ~std::uint64_t{0};
  std::uint32_t m_takenFrom = 0x10000;
};
