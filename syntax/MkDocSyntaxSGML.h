// The document syntax of SGML: the reference delimiters, character classes, quantities and the
// SGML features.
#pragma once

#include "syntax/MkDocSyntax.h"

class MkDocSyntaxSGML : public MkDocSyntax {
  VK_DECLARE_CLASS(MkDocSyntaxSGML)
 public:
  // For the factory (ids 151 and 154), which then runs Init; Read builds the parts.
  MkDocSyntaxSGML() = default;
  // Every part built; the argument is not used. The delimiter characters are marked.
  explicit MkDocSyntaxSGML(std::int32_t unused);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

 protected:
  MkOwner<MkDelimiters> NewDelimiters() override;
  MkOwner<MkCharVerify> NewCharVerify() override;
  MkOwner<MkReservedWords> NewReservedWords() override;
  MkOwner<MkMLFeatures> NewFeatures() override;
  MkOwner<MkQuantitySet> NewQuantities() override;
};
