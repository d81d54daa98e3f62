// The active context of a parse: the checks ask it which element is open, and the SGML
// recognition modes ask it for that element's declared content.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkActiveContext.h"
#include "syntax/MkOpenElementContext.h"

class MkEntity;
class MkEntityEntry;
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

  // The text of an entity referenced in XML content, read where the reference stands: it is
  // content of its own, its elements close in it and it closes none it did not open. A
  // reference the tree keeps as a reference item has its text read into a unit of its own
  // (of the open unit's definition) that goes when the text ends, so that its faults are found
  // and nothing of it reaches the tree.
  struct EntityText {
    MkEntityEntry* entry = nullptr;  // the entity stack's
    MkEntity* entity = nullptr;      // the entity list's
    std::string name;
    // The unit the text began in.
    MkDataDSU* unit = nullptr;
    // For a kept reference: the unit the text is read into, and the unit current again after.
    MkOwner<MkDataDSU> scratch;
    MkDataDSU* resume = nullptr;
  };
  // The scratch unit, when there is one, becomes current.
  void BeginEntityText(EntityText text);
  bool InEntityText() const { return !m_entityTexts.empty(); }
  // The innermost text being read; null outside one.
  const EntityText* CurrentEntityText() const { return m_entityTexts.empty() ? nullptr : &m_entityTexts.back(); }
  // At the end of the entry's text (nothing when it is not the innermost one): the name of the
  // element it left open, empty when none, and the entity's name. The context is back on the
  // unit the text began in (the one before a scratch unit), and the scratch unit is gone. A
  // text that ended with no element open counts as read: its entity need not be read again.
  bool EndEntityText(MkEntityEntry* entry, std::string& openElement, std::string& entityName);
  // Whether the entity's text was read once to its end without an element left open.
  bool WasEntityTextRead(MkEntity* entity) const { return m_readTexts.count(entity) > 0; }

 private:
  MkParseMgrML* m_parseMgr = nullptr;
  std::vector<EntityText> m_entityTexts;
  std::unordered_set<MkEntity*> m_readTexts;
};
