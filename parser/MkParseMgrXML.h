// The parse manager of an XML document: the XML recognition modes, the XML document syntax,
// the five predefined entities, and whether the document has a document type.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "parser/MkParseMgrML.h"
#include "syntax/MkRecogModesXML.h"

class MkParseMgrXML : public MkParseMgrML {
  VK_DECLARE_CLASS(MkParseMgrXML)
 public:
  MkParseMgrXML() = default;

  void Init() override;
  void Destroy() override;
  std::int16_t GetStartProduction() const override { return IsFragment() ? 10 : 1; }
  // The modes start in the prolog, or in content for a fragment.
  void SetUpCoordination() override;
  // The recognition modes take the document syntax's delimiters.
  void NotifySetUp() override;
  // The document type flag: 1 when the document type declaration left text and named a
  // declared document element.
  void BeginInstance() override;
  // lt, gt, apos, quot and amp, in this order, into the first entity set.
  virtual void AddPredefinedEntities();
  // The end of an entity's text read in content: it ends between two items of content, with
  // the elements it opened closed (fatal errors otherwise); a scratch unit it was read into goes.
  void EntityClosed(MkEntityEntry* entry, MkClause* closer) override;

  std::int32_t GetDocTypeFlag() const { return m_docType; }
  void SetDocTypeFlag(std::int32_t value) { m_docType = value; }

 protected:
  void CreateLanguageManagers() override;

 private:
  MkOwner<MkRecogModesXML> m_xmlModes;
  std::int32_t m_docType = 1;
};
