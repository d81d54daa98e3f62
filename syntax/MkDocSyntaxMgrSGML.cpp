/*
 * Ties a parse to SGML: it supplies the SGML document syntax and, between set-up (1514) and the
 * end of the parse (1509), keeps the delimiter set attached to the parse's recognition modes.
 */
#include "syntax/MkDocSyntaxMgrSGML.h"

#include "syntax/MkDelimitersSGML.h"
#include "syntax/MkDocSyntaxSGML.h"

VK_DEFINE_CLASS(MkDocSyntaxMgrSGML, MkDocSyntaxMgr)

MkDocSyntaxMgrSGML::MkDocSyntaxMgrSGML(const MkSyntaxInfo* syntaxInfo, MkVControl* owner, MkEddInfo* dtdModel,
                                     MkSharedData* model)
    : MkDocSyntaxMgr(syntaxInfo, owner, dtdModel, model) {
  // A virtual call in a constructor runs this class's version, so the syntax is made here; from
  // the base constructor the same call would give null.
  SetDocSyntax(CreateDocSyntax());
}

MkDocSyntaxMgrSGML::MkDocSyntaxMgrSGML(MkVControl* owner, MkDocSyntax* syntax, MkSharedData* model)
    : MkDocSyntaxMgr(owner, syntax, model) {}

void MkDocSyntaxMgrSGML::Destroy() { MkDocSyntaxMgr::Destroy(); }

MkDocSyntax* MkDocSyntaxMgrSGML::CreateDocSyntax() { return new MkDocSyntaxSGML(1); }

void MkDocSyntaxMgrSGML::OnParseComplete() {
  MkDocSyntaxMgr::OnParseComplete();
  if (auto* delimiters = vcast<MkDelimitersSGML>(GetDelimiters())) delimiters->DetachModes();
}

void MkDocSyntaxMgrSGML::OnSetUpDone() {
  MkDocSyntaxMgr::OnSetUpDone();
  if (auto* delimiters = vcast<MkDelimitersSGML>(GetDelimiters())) delimiters->AttachModes(GetRecogModes());
}
