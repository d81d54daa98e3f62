// The base of every data object: use and change counts, the persistent class
// id, cloning, reading and writing against an object stream, and the
// tree-wide hooks the document classes pass down.
#pragma once

#include <cstdint>

#include "foundation/base/MkObject.h"

class MkManager;
class MkStream;

// Virtual operations keep one slot order in every data class: these, then
// MkSharedData's, then MkData's; subclasses append theirs.
class MkBasicData : public MkObject {
  VK_DECLARE_CLASS(MkBasicData)
 public:
  // Builds an empty object; the factory (or the caller) runs Init.
  MkBasicData() = default;

  // Use and change counts 0.
  void Init() override;
  void Destroy() override;

  virtual void DeleteSelf();
  // The argument is for the tree classes to pass down.
  virtual void DeleteTree(std::intptr_t arg);
  // 9999: not persistent.
  virtual std::int16_t GetClassId() const;
  // A new object of the class in its initial state; the caller owns it.
  virtual MkBasicData* Clone();
  // Each class reads and writes its parent's fields first, then its own.
  virtual void Read(MkStream& stream);
  virtual void Write(MkStream& stream);
  // The object's text form for generated output.
  virtual void WriteText(MkStream& stream);
  virtual void Reserved1(std::intptr_t a, std::intptr_t b);
  virtual void WriteTextVia(std::intptr_t first, MkStream& stream, std::intptr_t third);
  // Passes over the document tree before generating and when saving.
  virtual void CheckBeforeGenerate(std::int32_t command, MkManager* doc);
  virtual void SaveReferenced(std::int32_t command, MkManager* doc);
  virtual void Reserved2(std::intptr_t a, std::intptr_t b);
  // The object that stands for this one.
  virtual MkBasicData* GetPrincipal();
  virtual void ClearChanged();
  virtual void AddUse();
  // Never below 0; reaching 0 deletes nothing: the owner decides.
  virtual std::int32_t ReleaseUse();
  // The arguments say who changed; this class does not keep them.
  virtual void MarkChanged(std::int32_t code, MkBasicData* source);
  virtual bool IsChanged();
  // How many times this thread has marked an object changed: while the count stands still,
  // no object's count grew.
  static std::uint64_t MarksMade();

  std::int32_t GetUseCount() const { return m_uses; }
  std::int32_t GetChangeCount() const { return m_changes; }

 protected:
  std::int32_t m_uses = 0;
  std::int32_t m_changes = 0;
};
