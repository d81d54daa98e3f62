/*
 * Holds the parts of one concrete syntax and answers queries by passing them to the part
 * concerned, with null or 0 when that part is absent. A derived kind supplies the parts through
 * the New functions, and Build or ReadParts puts them in place. Order matters in both: the
 * delimiters must exist before the character classes are made.
 */
#include "syntax/MkDocSyntax.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkStream.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkMLFeatures.h"
#include "syntax/MkProductionNames.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWords.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkDocSyntax, MkSharedData)

MkDocSyntax::MkDocSyntax() = default;

void MkDocSyntax::Init() {
  MkSharedData::Init();
  m_extra = 0;
}

void MkDocSyntax::Destroy() {
  DeleteParts();
  MkSharedData::Destroy();
}

// Leaves each part null, so it can run on a syntax that is partly built or already emptied, and
// the queries then give their null or 0 answers.
void MkDocSyntax::DeleteParts() {
  m_charVerify.reset();
  m_reservedWords.reset();
  m_features.reset();
  m_quantities.reset();
  m_delimiters.reset();
  m_productionNames.reset();
}

std::int16_t MkDocSyntax::GetClassId() const { return MkSyntaxClassId::kDocSyntax; }

MkCharVerify* MkDocSyntax::GetCharVerify() { return m_charVerify.get(); }
MkReservedWords* MkDocSyntax::GetReservedWords() { return m_reservedWords.get(); }
MkMLFeatures* MkDocSyntax::GetFeatures() { return m_features.get(); }
MkQuantitySet* MkDocSyntax::GetQuantities() { return m_quantities.get(); }
MkDelimiters* MkDocSyntax::GetDelimiters() { return m_delimiters.get(); }
std::int32_t MkDocSyntax::GetExtra() { return m_extra; }
MkProductionNames* MkDocSyntax::GetProductionNames() { return m_productionNames.get(); }

MkSGMLDelimiter* MkDocSyntax::DelimiterQuery1(std::int16_t role) {
  return m_delimiters ? m_delimiters->FindByRole(role) : nullptr;
}

MkHandle* MkDocSyntax::DelimiterQuery2(std::int16_t role) {
  return m_delimiters ? m_delimiters->StringOf(role) : nullptr;
}

std::uint8_t MkDocSyntax::CharClassQuery(std::int16_t charClass) {
  return m_charVerify ? m_charVerify->FirstCodeOfClass(static_cast<std::uint16_t>(charClass)) : 0;
}

std::int32_t MkDocSyntax::GetFeature(std::int32_t index) { return m_features ? m_features->GetFeature(index) : 0; }

std::int32_t MkDocSyntax::GetQuantity(std::int32_t index) {
  return m_quantities ? m_quantities->GetQuantity(index) : 0;
}

// The base kind has no parts of its own. A derived kind overrides these, and a null result is
// allowed: the queries and ReadParts test for it.
MkOwner<MkDelimiters> MkDocSyntax::NewDelimiters() { return nullptr; }
MkOwner<MkCharVerify> MkDocSyntax::NewCharVerify() { return nullptr; }
MkOwner<MkReservedWords> MkDocSyntax::NewReservedWords() { return nullptr; }
MkOwner<MkMLFeatures> MkDocSyntax::NewFeatures() { return nullptr; }
MkOwner<MkQuantitySet> MkDocSyntax::NewQuantities() { return nullptr; }

// Calls virtual functions, so it has to run from the derived class's constructor or later. During
// the base constructor the calls would reach the versions above and leave those five parts null.
void MkDocSyntax::Build() {
  // The delimiters come first: the character classes take them from this syntax.
  m_delimiters = NewDelimiters();
  m_charVerify = NewCharVerify();
  m_reservedWords = NewReservedWords();
  m_features = NewFeatures();
  m_quantities = NewQuantities();
  m_productionNames = MkMake<MkProductionNames>(this);
  m_extra = 0;
}

// ReadParts takes the objects in this same order, so a change here needs the matching change
// there, and stored syntaxes depend on it.
void MkDocSyntax::WriteParts(MkStream& stream) {
  stream.WriteObject(m_delimiters.get());
  stream.WriteObject(m_quantities.get());
}

void MkDocSyntax::ReadParts(MkStream& stream) {
  // A syntax read over a built one replaces every part. Each part goes into its field as soon
  // as it exists, so a raise on the way leaves nothing to leak.
  DeleteParts();
  // The object is owned by nobody until it is adopted. If the cast fails, the field stays null and
  // the object is dropped here, and the null field later calls for the defaults.
  MkBasicData* object = stream.ReadObject();
  m_delimiters = MkAdopt(vcast<MkDelimiters>(object));
  if (!m_delimiters) MkDropObject(object);
  object = stream.ReadObject();
  m_quantities = MkAdopt(vcast<MkQuantitySet>(object));
  if (!m_quantities) MkDropObject(object);

  // A part read from the stream does not know this syntax yet, while one from NewDelimiters is
  // made with it as owner. Only the first case needs the owner set.
  if (m_delimiters)
    m_delimiters->SetOwnerOnly(this);
  else
    m_delimiters = NewDelimiters();
  if (m_quantities)
    m_quantities->SetOwnerOnly(this);
  else
    m_quantities = NewQuantities();
  // Made after the delimiters are settled, whether read or default, because the classes are
  // derived from them.
  m_charVerify = NewCharVerify();
  m_reservedWords = NewReservedWords();
  m_features = NewFeatures();
  m_productionNames = MkMake<MkProductionNames>(this);
  m_extra = 0;
  // Both steps need the two parts together: the classes mark the characters the delimiters use,
  // and the delimiters, made or read before the classes existed, now get their link to them.
  if (m_charVerify) m_charVerify->MarkDelimiterChars();
  if (m_delimiters) m_delimiters->LinkCharClasses();
}
