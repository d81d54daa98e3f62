// The common base of the named markup declarations: a name, four declaration values and one
// attached text, stored in the internal document file.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"
#include "kit/core/vsentinel.h"

class MkHandle;
class MkStream;

// The name and the attachment are owned. Only the subclasses give the first value a meaning;
// the other three values are carried through the stored form and nothing else.
class MkDecl : public MkSharedData {
  VK_DECLARE_CLASS(MkDecl)
 public:
  // For the factory, which then runs Init.
  MkDecl();
  // Init included; the declaration takes the name over (null allowed).
  explicit MkDecl(MkHandle* name);
  // As above; the key is the shared-data key (no owner).
  MkDecl(MkHandle* name, std::intptr_t key);

  // No name, the four values 777, no attachment.
  void Init() override;
  // Deletes the name and the attachment.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // int32 fourth value, name string, attachment string, int32 first, second, third value.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // The slots the declaration classes append, in this order.
  // A clone of the other's attachment when it has one; otherwise nothing changes.
  virtual void CopyAttachment(const MkDecl* other);
  virtual MkHandle* GetAttachment() const;
  virtual std::int32_t GetValue() const;
  // The name itself, not a copy; null when there is none.
  virtual MkHandle* GetName() const;
  // A new copy of the name (the caller owns it); null when there is no name.
  virtual MkHandle* CloneName() const;
  // 1 when both texts are equal byte for byte (case-sensitive); 0 when either handle is null.
  virtual std::int32_t NameEquals(const MkHandle* handle) const;
  // Takes the handle over; the previous attachment is deleted.
  virtual void SetAttachment(MkOwner<MkHandle> handle);
  virtual void SetValue(std::int32_t value);
  // Takes the handle over; the previous name is deleted.
  virtual void SetName(MkOwner<MkHandle> handle);

 protected:
  MkOwner<MkHandle> m_name;
  std::int32_t m_value = kMkUnset;
  std::int32_t m_value2 = kMkUnset;
  std::int32_t m_value3 = kMkUnset;
  std::int32_t m_value4 = kMkUnset;
  MkOwner<MkHandle> m_attachment;
};
