// The element definitions of one document type or grammar, keyed by name and by element id;
// the set hands out the element ids and owns its elements.
#pragma once

#include <cstdint>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkElement;
class MkHandle;
class MkStream;

// Entries of the list: name = the element's name text, number = its id, a flag byte, object =
// the element. Names and ids are unique; entries keep the order of adding. Ids count from
// 1000 and none above 32767 is made (elements keep their id in 16 bits).
class MkElementSet : public MkSharedData {
  VK_DECLARE_CLASS(MkElementSet)
 public:
  // For the factory and subclasses; Init follows.
  MkElementSet();

  // Next id 1000, a new empty list.
  void Init() override;
  // Deletes every element, the entries and the list.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 count of the elements without the display-group mark; for each, in list order: its
  // name as an MkHandle object, int32 id, the entry's flag byte, the element object; then int32
  // next id. Reading checks the count against the data left and raises (777) on a damaged one;
  // it drops an entry whose name is not a string, whose object is not an element, or whose id
  // is an earlier entry's or not its element's own. A next id not above every id read is
  // raised to one past the highest.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The slots the element sets add, in this order.
  // The next id; the counter then grows by one.
  virtual std::int32_t NextId();
  // The list itself, not a copy.
  virtual MkIList* GetList();
  virtual MkElement* ElementById(std::int32_t id);
  // The element of that name, else a new named element under a copy of the name; the caller
  // keeps its handle. Null for a null handle or when no element could be made.
  virtual MkElement* FindOrAddElement(const MkHandle* name);
  virtual MkElement* NewGroupElement();
  virtual MkElement* ElementByName(const MkHandle* name);
  // FindOrAddElement (name), then its CopyDefinition (source).
  virtual MkElement* DefineElement(const MkElement* source, const MkHandle* name);
  // Named "IEl" + its id, named flag 0.
  virtual MkElement* NewAnonymousElement();
  // Takes the name over in every case (it is deleted when no element is made). Null when the
  // ids are exhausted (the id is used up all the same) or the name or id is taken.
  virtual MkElement* NewNamedElement(MkHandle* name);
  // A new element with the id and the name (taken over), not yet in the set.
  virtual MkElement* MakeElement(MkHandle* name, std::int32_t id);
  // A new handle "IEl" followed by n in decimal; the caller owns it.
  virtual MkHandle* DefaultName(std::int32_t n);
  // 1 when appended (the set then owns the element), 0 when its name or id is taken.
  virtual std::int32_t AddElement(MkElement* element);

 protected:
  // The next id as stored; NextId hands it out.
  std::int32_t m_nextId = 1000;
  // The counter as it was read (1000 for a set made new): what is stored again unless an element
  // that is stored took an id above it. The display groups are made again at every read and
  // never stored, so the ids they take must not climb from store to store.
  std::int32_t m_readNextId = 1000;
  // Complete here: the subclasses reset it.
  MkOwner<MkIList, MkEnd::WithObjects> m_elements;
};
