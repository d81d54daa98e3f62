// The document syntax manager of an SGML parse: it makes the SGML document syntax for a new document
// and lets the delimiter set follow the parse's recognition modes.
#pragma once

#include "syntax/MkDocSyntaxMgr.h"

class MkDocSyntaxMgrSGML : public MkDocSyntaxMgr {
  VK_DECLARE_CLASS(MkDocSyntaxMgrSGML)
 public:
  MkDocSyntaxMgrSGML() = default;
  // A new document syntax (CreateDocSyntax). The parse manager hands it to the DTD model
  // (MkEddInfo::SetDocSyntax), which owns it from then on; the syntax information and the
  // DTD model are not used here.
  MkDocSyntaxMgrSGML(const MkSyntaxInfo* syntaxInfo, MkVControl* owner, MkEddInfo* dtdModel, MkSharedData* model);
  // Over the existing syntax of a document that a referenced file is parsed into.
  MkDocSyntaxMgrSGML(MkVControl* owner, MkDocSyntax* syntax, MkSharedData* model);

  void Destroy() override;
  MkDocSyntax* CreateDocSyntax() override;
  // The base part, then the delimiter set lets go of the recognition modes.
  void OnParseComplete() override;
  // The base part, then the delimiter set follows the recognition modes.
  void OnSetUpDone() override;
};
