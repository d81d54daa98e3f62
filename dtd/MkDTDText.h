// Three stored texts of a DTD model, filled only from a stored document; the DTD writer and
// the XML parse manager read them (a non-empty text 1 is an internal subset).
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkHandle;
class MkStream;

class MkDTDText : public MkSharedData {
  VK_DECLARE_CLASS(MkDTDText)
 public:
  static constexpr std::int32_t kParts = 3;

  // For the factory, which then runs Init.
  MkDTDText();

  // No texts.
  void Init() override;
  // Deletes the texts.
  void Destroy() override;
  std::int16_t GetClassId() const override;
  // The three texts as objects, in index order; an object read that is not a text is left out.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  // Takes the text over at index 0-2, deleting the one held there; 0 for any other index
  // (nothing changes and the caller keeps the text), else 1.
  virtual std::int32_t SetPart(MkHandle* text, std::int32_t index);
  // The text itself; null for a part without text or an index other than 0-2.
  virtual MkHandle* GetPart(std::int32_t index);

 private:
  MkOwner<MkHandle> m_parts[kParts];
};
