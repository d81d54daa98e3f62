// The active context of a parse: the checks ask it which element is open, and the SGML
// recognition modes ask it for that element's declared content.
#pragma once

#include <cstdint>

#include "parser/MkActiveContext.h"
#include "syntax/MkOpenElementContext.h"

class MkDataDSU;
class MkParseMgrML;

// Made when the document instance begins; the parse manager is not owned.
class MkDocParseContext : public MkActiveContext, public MkOpenElementContext {
  VK_DECLARE_CLASS(MkDocParseContext)
 public:
  MkDocParseContext() = default;
  // Init included.
  explicit MkDocParseContext(MkParseMgrML* parseMgr);

  void Init() override;
  // In a fragment parse the fragment's start definition from the first question on.
  MkEddData* GetDefinition() const override;
  // The last element unit in the current unit, or the nearest element enclosing it there;
  // none without a unit.
  virtual MkDataDSU* GetOpenElement();
  // The open element's definition's, else the document element's; 0 without either.
  std::int32_t OpenElementContentType() override;

  MkParseMgrML* GetParseMgr() const { return m_parseMgr; }

 private:
  MkParseMgrML* m_parseMgr = nullptr;
};
