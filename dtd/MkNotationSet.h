// The notations declared in a document's DTD, in declaration order; kept and stored with the
// DTD model. Names need not be unique: lookups answer the first.
#pragma once

#include <cstdint>

#include "foundation/base/MkList.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkHandle;
class MkIList;
class MkNotation;
class MkStream;

// The set owns its notations.
class MkNotationSet : public MkSharedData {
  VK_DECLARE_CLASS(MkNotationSet)
 public:
  // The first entry of a name list: no notation.
  static constexpr const char* kNoNotation = "None";

  // For the factory, which then runs Init.
  MkNotationSet() = default;

  // An empty list.
  void Init() override;
  // Deletes every notation and the list.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 count, then each notation as an object. Reading appends to the notations there are;
  // what reads back as no notation is dropped.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Appends the notation and takes it over.
  virtual void Add(MkNotation* notation);
  // The first notation with that number; null when none.
  virtual MkNotation* FindByNumber(std::uint16_t number);
  // The notation at the 1-based position; null outside.
  virtual MkNotation* GetAt(std::int32_t position);
  // The first notation whose name equals the handle's text (case-sensitive); null when none.
  virtual MkNotation* FindByName(const MkHandle* name);

  std::int32_t Count();
  // A new list the caller owns: "None", then each name once, in set order, without objects.
  // A choice list shows it: position 1 is no notation, position k > 1 the name at k.
  MkIList* NameList();

 private:
  MkOwner<MkList, MkEnd::WithObjects> m_notations;
};
