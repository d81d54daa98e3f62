/*
 * Assembles the XML document syntax, with XML classes for its parts except the quantity set, which
 * is the class SGML uses too, told to impose no limits. The constructor with an argument builds
 * the parts directly; a factory-made object gets them from Read instead. Read and Write handle the
 * shared-data portion first and the parts after it.
 */
#include "syntax/MkDocSyntaxXML.h"

#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkCharVerifyXML.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWordsXML.h"
#include "syntax/MkSyntaxClassIds.h"
#include "syntax/MkXMLFeatures.h"

VK_DEFINE_CLASS(MkDocSyntaxXML, MkDocSyntax)

static MkClassIdRegistrar s_idDocSyntaxXML{MkSyntaxClassId::kDocSyntaxXML, &MkMakeObject<MkDocSyntaxXML>};

MkDocSyntaxXML::MkDocSyntaxXML(std::int32_t) {
  Init();
  Build();
}

void MkDocSyntaxXML::Init() { MkDocSyntax::Init(); }

void MkDocSyntaxXML::Destroy() { MkDocSyntax::Destroy(); }

std::int16_t MkDocSyntaxXML::GetClassId() const { return MkSyntaxClassId::kDocSyntaxXML; }

void MkDocSyntaxXML::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  ReadParts(stream);
  // A stored set reads its defaults from the SGML reference list; XML has no limits.
  GetQuantities()->SetNoLimits(true);
}

void MkDocSyntaxXML::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  WriteParts(stream);
}

MkOwner<MkDelimiters> MkDocSyntaxXML::NewDelimiters() { return MkMake<MkDelimitersXML>(this); }
MkOwner<MkCharVerify> MkDocSyntaxXML::NewCharVerify() { return MkMake<MkCharVerifyXML>(this); }
MkOwner<MkReservedWords> MkDocSyntaxXML::NewReservedWords() { return MkMake<MkReservedWordsXML>(this); }
MkOwner<MkMLFeatures> MkDocSyntaxXML::NewFeatures() { return MkMake<MkXMLFeatures>(this); }
// The flag makes a newly built set unlimited; a stored one has to be told again in Read.
MkOwner<MkQuantitySet> MkDocSyntaxXML::NewQuantities() { return MkMake<MkQuantitySet>(this, true); }
