// The parse manager of an SGML document: the SGML recognition modes and document syntax.
#pragma once

#include "foundation/base/MkOwner.h"
#include "parser/MkParseMgrML.h"
#include "syntax/MkRecogModesSGML.h"

class MkShortRefMgr;

class MkParseMgrSGML : public MkParseMgrML {
  VK_DECLARE_CLASS(MkParseMgrSGML)
 public:
  MkParseMgrSGML() = default;

  void Init() override;
  void Destroy() override;
  // A fragment starts in content.
  void SetUpCoordination() override;
  // The recognition modes take the document syntax's delimiters.
  void NotifySetUp() override;
  // The modes learn the open element's declared content from the parse's context.
  void BeginInstance() override;
  // The DTD model takes the short reference maps and use maps the declarations made.
  void BuildDocumentRoot() override;

 protected:
  // Each element still open at the end closes as its omitted end tag would: complete, its end
  // tag omissible.
  MkOwner<MkXEndTag> NewEndTagCheck() override;
  void CreateLanguageManagers() override;

 private:
  MkOwner<MkRecogModesSGML> m_sgmlModes;
  MkShortRefMgr* m_shortRefs = nullptr;  // the administrator's
};
