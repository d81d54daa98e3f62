// The document syntax manager of an XML parse: it makes the XML document syntax for a new document
// and lets the delimiter set follow the parse's recognition modes.
#pragma once

#include "syntax/MkDocSyntaxMgr.h"

class MkDocSyntaxMgrXML : public MkDocSyntaxMgr {
  VK_DECLARE_CLASS(MkDocSyntaxMgrXML)
 public:
  MkDocSyntaxMgrXML() = default;
  // A new document syntax (CreateDocSyntax). The parse manager hands it to the DTD model
  // (MkEddInfo::SetDocSyntax), which owns it from then on; the syntax information and the
  // DTD model are not used here.
  MkDocSyntaxMgrXML(const MkSyntaxInfo* syntaxInfo, MkVControl* owner, MkEddInfo* dtdModel, MkSharedData* model);
  // Over the existing syntax of a document that a referenced file is parsed into.
  MkDocSyntaxMgrXML(MkVControl* owner, MkDocSyntax* syntax, MkSharedData* model);

  void Destroy() override;
  MkDocSyntax* CreateDocSyntax() override;
  // The base part, then the delimiter set lets go of the recognition modes.
  void OnParseComplete() override;
  // The base part, then the delimiter set follows the recognition modes.
  void OnSetUpDone() override;
};
