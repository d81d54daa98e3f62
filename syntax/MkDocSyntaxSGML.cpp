/*
 * Assembles the SGML document syntax from five parts: delimiters, character classes, reserved
 * words, features and quantities. The New methods choose the class of each part and pass it this
 * syntax as its owner. There are two ways in: the constructor with an argument builds a finished
 * syntax at once, while the factory makes an empty one that Read fills.
 */
#include "syntax/MkDocSyntaxSGML.h"

#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkCharVerifySGML.h"
#include "syntax/MkDelimitersSGML.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWords.h"
#include "syntax/MkSGMLFeatures.h"
#include "syntax/MkSyntaxClassIds.h"

VK_DEFINE_CLASS(MkDocSyntaxSGML, MkDocSyntax)

// A stored base document syntax reads as the SGML one.
static MkClassIdRegistrar s_idDocSyntax{MkSyntaxClassId::kDocSyntax, &MkMakeObject<MkDocSyntaxSGML>};
static MkClassIdRegistrar s_idDocSyntaxSGML{MkSyntaxClassId::kDocSyntaxSGML, &MkMakeObject<MkDocSyntaxSGML>};

MkDocSyntaxSGML::MkDocSyntaxSGML(std::int32_t) {
  Init();
  Build();
  GetCharVerify()->MarkDelimiterChars();
  // The delimiter set was made before the character classes: it takes them now.
  GetDelimiters()->LinkCharClasses();
}

void MkDocSyntaxSGML::Init() { MkDocSyntax::Init(); }

void MkDocSyntaxSGML::Destroy() { MkDocSyntax::Destroy(); }

std::int16_t MkDocSyntaxSGML::GetClassId() const { return MkSyntaxClassId::kDocSyntaxSGML; }

void MkDocSyntaxSGML::Read(MkStream& stream) {
  // Starts from MkSharedData rather than the direct base, as Write does; the two must keep the
  // same order, or a stored syntax no longer reads back.
  MkSharedData::Read(stream);
  ReadParts(stream);
}

void MkDocSyntaxSGML::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  WriteParts(stream);
}

MkOwner<MkDelimiters> MkDocSyntaxSGML::NewDelimiters() { return MkMake<MkDelimitersSGML>(this); }
MkOwner<MkCharVerify> MkDocSyntaxSGML::NewCharVerify() { return MkMake<MkCharVerifySGML>(this); }
MkOwner<MkReservedWords> MkDocSyntaxSGML::NewReservedWords() { return MkMake<MkReservedWords>(this); }
MkOwner<MkMLFeatures> MkDocSyntaxSGML::NewFeatures() { return MkMake<MkSGMLFeatures>(this); }
MkOwner<MkQuantitySet> MkDocSyntaxSGML::NewQuantities() { return MkMake<MkQuantitySet>(this); }
