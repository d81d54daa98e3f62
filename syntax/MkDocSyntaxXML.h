// The document syntax of XML: the XML delimiters and character classes, the XML reserved words,
// every feature off, and no quantity limits.
#pragma once

#include "syntax/MkDocSyntax.h"

// Its quantity set has no limits: only a value set explicitly limits anything.
class MkDocSyntaxXML : public MkDocSyntax {
  VK_DECLARE_CLASS(MkDocSyntaxXML)
 public:
  // For the factory (id 155), which then runs Init; Read builds the parts.
  MkDocSyntaxXML() = default;
  // Every part built; the argument is not used. The delimiter characters are marked by the
  // first parse's set-up (or on reading), not here.
  explicit MkDocSyntaxXML(std::int32_t unused);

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
