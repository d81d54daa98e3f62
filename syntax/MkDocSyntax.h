// The concrete syntax of one document: its character classes, reserved words, features,
// quantities, delimiters and production names, and the questions answered from them.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"

class MkCharVerify;
class MkDelimiters;
class MkHandle;
class MkMLFeatures;
class MkProductionNames;
class MkQuantitySet;
class MkReservedWords;
class MkSGMLDelimiter;
class MkStream;

// Owns its six parts, each with this syntax as its owner. Only the delimiters and the
// quantities are stored; the other parts are built anew with the defaults of the kind whenever
// a syntax is read. The document's DTD model owns the syntax.
class MkDocSyntax : public MkSharedData {
  VK_DECLARE_CLASS(MkDocSyntax)
 public:
  // For the factory, which then runs Init: every part null.
  MkDocSyntax();  // where the classes its owners end are known

  void Init() override;
  // Deletes the present parts in field order.
  void Destroy() override;
  std::int16_t GetClassId() const override;

  virtual MkCharVerify* GetCharVerify();
  virtual MkReservedWords* GetReservedWords();
  virtual MkMLFeatures* GetFeatures();
  virtual MkQuantitySet* GetQuantities();
  virtual MkDelimiters* GetDelimiters();
  virtual std::int32_t GetExtra();
  virtual MkProductionNames* GetProductionNames();
  // The delimiter entry of the role; null when none.
  virtual MkSGMLDelimiter* DelimiterQuery1(std::int16_t role);
  // The string of the role's delimiter, not a copy; null when none.
  virtual MkHandle* DelimiterQuery2(std::int16_t role);
  // The lowest code of a function class 261-270; 0 when none.
  virtual std::uint8_t CharClassQuery(std::int16_t charClass);
  virtual std::int32_t GetFeature(std::int32_t index);
  virtual std::int32_t GetQuantity(std::int32_t index);

 protected:
  // The parts of the kind, each made with this syntax as owner; none in the base.
  virtual MkOwner<MkDelimiters> NewDelimiters();
  virtual MkOwner<MkCharVerify> NewCharVerify();
  virtual MkOwner<MkReservedWords> NewReservedWords();
  virtual MkOwner<MkMLFeatures> NewFeatures();
  virtual MkOwner<MkQuantitySet> NewQuantities();

  // Construction: the delimiters, character classes, words, features, quantities and names.
  void Build();
  // The stored form of both kinds: the delimiter set, then the quantity set.
  void WriteParts(MkStream& stream);
  // Reads the stored delimiters and quantities (a part that is missing or of another class
  // gets the kind's defaults), builds the other parts of the kind, marks the delimiter
  // characters and links the delimiters to the character classes.
  void ReadParts(MkStream& stream);
  void DeleteParts();

  MkOwner<MkCharVerify> m_charVerify;
  MkOwner<MkReservedWords> m_reservedWords;
  MkOwner<MkMLFeatures> m_features;
  MkOwner<MkQuantitySet> m_quantities;
  MkOwner<MkDelimiters> m_delimiters;
  MkOwner<MkProductionNames> m_productionNames;
  std::int32_t m_extra = 0;
};
