/*
 * Tells the parse which element is open and what content it takes, judged from the current unit,
 * and keeps a stack of the entity texts being read. BeginEntityText and EndEntityText pair up
 * innermost first. While a text has a scratch unit, that unit is the current one, so questions
 * about the open element are answered from it.
 */
#include "parser/MkDocParseContext.h"

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/ports/MkUnitKinds.h"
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

void MkDocParseContext::BeginEntityText(EntityText text) {
  // Taken before the move, which empties `text.scratch`.
  MkDataDSU* scratch = text.scratch.get();
  m_entityTexts.push_back(std::move(text));
  if (scratch) SetUnit(scratch, nullptr);
}

bool MkDocParseContext::EndEntityText(MkEntityEntry* entry, std::string& openElement, std::string& entityName) {
  // On a mismatch the stack and both output strings stay as they were.
  if (m_entityTexts.empty() || m_entityTexts.back().entry != entry) return false;
  EntityText text = std::move(m_entityTexts.back());
  m_entityTexts.pop_back();
  entityName = text.name;
  openElement.clear();
  // A unit whose definition is unnamed stands for the element around it.
  auto elementOf = [](MkDataDSU* unit) {
    MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
    return definition && definition->IsNamed() ? unit : unit ? unit->EnclosingElement() : nullptr;
  };
  MkDataDSU* open = elementOf(GetUnit());
  // If the text began in element a and b is open now, b is reported; if a is still the open one,
  // the entity counts as read.
  if (open && open != elementOf(text.unit)) {
    const MkHandle* name = open->GetDefinition()->GetName();
    openElement = name && name->GetText() ? *name->GetText() : std::string();
  } else {
    m_readTexts.insert(text.entity);
  }
  // The local `text` owns the scratch unit and destroys it on return, so the context must leave it
  // first.
  if (text.scratch) SetUnit(text.resume, nullptr);
  return true;
}
