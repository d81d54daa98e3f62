#include "parser/MkDocParseContext.h"

#include "dtd/MkEddData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkUnitKinds.h"
#include "parser/MkParseMgrML.h"

VK_DEFINE_CLASS(MkDocParseContext, MkActiveContext)

MkDocParseContext::MkDocParseContext(MkParseMgrML* parseMgr) {
  Init();
  m_parseMgr = parseMgr;
}

void MkDocParseContext::Init() {
  MkActiveContext::Init();
  m_parseMgr = nullptr;
}

MkEddData* MkDocParseContext::GetDefinition() const {
  MkEddData* definition = MkActiveContext::GetDefinition();
  if (definition || !m_parseMgr || !m_parseMgr->IsFragment()) return definition;
  definition = m_parseMgr->GetStartDefinition();
  // Storing it is the context's own business, not a change a caller sees.
  const_cast<MkDocParseContext*>(this)->SetDefinition(definition, nullptr);
  return definition;
}

MkDataDSU* MkDocParseContext::GetOpenElement() {
  MkDataDSU* unit = GetUnit();
  if (!unit) return nullptr;
  static constexpr std::int16_t kElements[] = {MkUnitKind::kAnyElement, MkUnitKind::kEndOfList};
  MkDataDSU* found = unit->FindDeep(kElements, 1, 1);
  if (!found) return nullptr;
  MkDataDSU* enclosing = unit->EnclosingElementOf(found);
  return enclosing ? enclosing : found;
}

std::int32_t MkDocParseContext::OpenElementContentType() {
  MkDataDSU* open = GetOpenElement();
  MkEddData* definition = open ? open->GetDefinition() : nullptr;
  if (!definition && m_parseMgr) definition = m_parseMgr->GetStartDefinition();
  return definition ? definition->GetContentType() : 0;
}
