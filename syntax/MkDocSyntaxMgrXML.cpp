/*
 * Ties a parse to XML: it supplies the XML document syntax, and attaches the delimiter set to the
 * parse's recognition modes at set-up and detaches it when the parse completes.
 */
#include "syntax/MkDocSyntaxMgrXML.h"

#include "syntax/MkDelimitersXML.h"
#include "syntax/MkDocSyntaxXML.h"

VK_DEFINE_CLASS(MkDocSyntaxMgrXML, MkDocSyntaxMgr)

MkDocSyntaxMgrXML::MkDocSyntaxMgrXML(const MkSyntaxInfo* syntaxInfo, MkVControl* owner, MkEddInfo* dtdModel,
                                     MkSharedData* model)
    : MkDocSyntaxMgr(syntaxInfo, owner, dtdModel, model) {
  SetDocSyntax(CreateDocSyntax());
}

MkDocSyntaxMgrXML::MkDocSyntaxMgrXML(MkVControl* owner, MkDocSyntax* syntax, MkSharedData* model)
    : MkDocSyntaxMgr(owner, syntax, model) {}

void MkDocSyntaxMgrXML::Destroy() { MkDocSyntaxMgr::Destroy(); }

MkDocSyntax* MkDocSyntaxMgrXML::CreateDocSyntax() { return new MkDocSyntaxXML(1); }

void MkDocSyntaxMgrXML::OnParseComplete() {
  MkDocSyntaxMgr::OnParseComplete();
  // The modes exist only during a parse while the document syntax lives on, so the set must not
  // keep pointing at them.
  if (auto* delimiters = vcast<MkDelimitersXML>(GetDelimiters())) delimiters->DetachModes();
}

void MkDocSyntaxMgrXML::OnSetUpDone() {
  MkDocSyntaxMgr::OnSetUpDone();
  if (auto* delimiters = vcast<MkDelimitersXML>(GetDelimiters())) delimiters->AttachModes(GetRecogModes());
}
