// One attribute definition of a DTD: name, index, declared value, default kind and value and,
// for notation and name-token-group attributes, the allowed names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "dtd/MkDecl.h"
#include "foundation/base/MkOwner.h"

class MkHandle;
class MkIList;
class MkStream;

// Answers whether an attribute value is taken already (by a unit of the document).
using MkValueInUse = std::function<bool(std::string_view)>;

// The declaration's name is the attribute name. The default value and the allowed values (an
// MkIList of name-only entries) are owned. Instances (MkAttInst) name a definition by its index,
// which the attribute manager hands out; lists share definitions by use count (MkAttList).
class MkAttDefinition : public MkDecl {
  VK_DECLARE_CLASS(MkAttDefinition)
 public:
  // Entries of resource list 1094 with the value-kind texts.
  static constexpr std::int32_t kTextNames = 29;
  static constexpr std::int32_t kTextEntities = 30;
  static constexpr std::int32_t kTextNumbers = 31;
  static constexpr std::int32_t kTextIdRefs = 33;
  static constexpr std::int32_t kTextId = 34;

  // For the factory, which then runs Init.
  MkAttDefinition();
  // The declaration part with the name (taken over), then the fields; the default value and
  // the allowed values are taken over too (null allowed).
  MkAttDefinition(std::uint16_t index, MkHandle* name, std::int16_t declared, std::int16_t kind,
                  MkHandle* value);
  MkAttDefinition(std::uint16_t index, MkHandle* name, std::int16_t declared, std::int16_t kind,
                  MkHandle* value, MkIList* allowed);

  // The declaration's Init; index, declared value and default kind 0, no value, no names.
  void Init() override;
  // The default value and the allowed values, then the declaration part.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // After the declaration's fields: int32 index, declared value and default kind (each read
  // back into 16 bits); the default value as an object (an MkHandle or null); int32 g and g
  // MkHandle objects, the allowed values. g = 0 reads back as no list at all.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Appends a copy of the handle's text to the allowed values, making the list on first use.
  virtual void AddAllowedValue(const MkHandle* value);
  // A new handle with the text the declared value implies: one blank for CDATA, a resource
  // text (list 1094) for the token kinds, the first allowed value for 515 and 516; empty for a
  // group without names and for any other code. The caller owns it.
  virtual MkHandle* DefaultForDeclaredValue();
  // A definition without a default value gets DefaultForDeclaredValue; an existing one, even
  // an empty one, stays.
  virtual void EnsureDefault();
  // The list itself (name-only entries), or null.
  virtual MkIList* GetAllowedValues();
  virtual std::uint16_t GetIndex();
  virtual std::int16_t GetDeclaredValue();
  virtual std::int16_t GetDefaultKind();
  // The handle itself, not a copy; null when there is none.
  virtual MkHandle* GetDefaultValue();
  // The value a new element unit starts with, a new handle the caller owns: for ID a fresh
  // unique identifier, passing over every one `inUse` says is taken; otherwise a copy of the
  // default value (empty when there is none).
  virtual MkHandle* GetDefaultText(const MkValueInUse& inUse = {});
  // The value an element read from a file has when its tag leaves the attribute out, a new
  // handle the caller owns: a copy of the default value when the DTD declares one (#FIXED or a
  // plain default), otherwise a handle with no text, for nothing was given.
  MkHandle* OmittedValue();
  // The same text as one handle for every element that leaves the attribute out, held by the
  // definition until its default changes; a holder takes a use of it (MkAttInst::SharingValue).
  MkHandle* SharedOmittedValue();
  // Whether a reader of the DTD gets `value` for this attribute without the tag giving it: a
  // plain default value that is not empty (an empty one is what a document without a DTD
  // infers) or, when `fixedToo`, a #FIXED value, equal to `value`.
  bool SuppliesByDefault(const std::string& value, bool fixedToo);
  // Each takes its argument over; the list or value held before is deleted.
  virtual void SetAllowedValues(MkOwner<MkIList> allowed);
  virtual void SetIndex(std::uint16_t index);
  virtual void SetDeclaredValue(std::int16_t code);
  virtual void SetDefaultKind(std::int16_t code);
  virtual void SetDefaultValue(MkOwner<MkHandle> value);

  // The names the DTD model's own code knows these by.
  void AddGroupName(const MkHandle* name) { AddAllowedValue(name); }
  MkHandle* ValueKindText() { return DefaultForDeclaredValue(); }
  void EnsureDefaultValue() { EnsureDefault(); }
  MkIList* GetNameGroup() { return GetAllowedValues(); }
  MkHandle* DefaultValueForInstance(const MkValueInUse& inUse = {}) { return GetDefaultText(inUse); }
  void SetNameGroup(MkOwner<MkIList> group) { SetAllowedValues(std::move(group)); }

 private:
  std::uint16_t m_index = 0;
  std::int16_t m_declared = 0;
  std::int16_t m_kind = 0;
  MkOwner<MkHandle> m_value;
  MkOwner<MkIList> m_allowed;  // its entries are names only
  // What SharedOmittedValue answers, one use held; made again when its text is no longer the
  // omitted value's.
  MkHandle* m_sharedOmitted = nullptr;
};

// The DTD model's name for the class: one class, registered as MkAttDefinition.
using MkAttDef = MkAttDefinition;
