/*
 * Turns two output commands into saved files. For CSS, each usable pair of element and style in
 * the match table becomes a rule, and the rule list is handed to a MkStyleFileCSS; for the other
 * format the style manager supplies the file object. The rules stay in m_rules until the next
 * build, Init or Destroy.
 */
#include "views/MkDocStyleMgr.h"

#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "views/MkMatchRule.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleFile.h"
#include "views/MkStyleFileCSS.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"

VK_DEFINE_CLASS(MkDocStyleMgr, MkManager)

MkDocStyleMgr::MkDocStyleMgr(MkStyleMatchTable* table, MkManager* document, MkEddInfo* model) {
  // Init clears the table and model, so it has to run before they are assigned.
  Init();
  SetIdentity(document, nullptr, nullptr);
  m_table = table;
  m_model = model;
}

void MkDocStyleMgr::Init() {
  MkManager::Init();
  m_rules.reset();
  m_table = nullptr;
  m_model = nullptr;
}

void MkDocStyleMgr::Destroy() {
  m_rules.reset();
  m_table = nullptr;
  m_model = nullptr;
  MkManager::Destroy();
}

void MkDocStyleMgr::Machine(std::int32_t command) {
  if (command == kCmdOutputCSS || command == kCmdOutputStyleFile) Output(command);
}

void MkDocStyleMgr::AddRule(MkElement* element, MkStyleText* style) {
  // The list is made with the first rule, so a build that finds nothing leaves it null.
  if (!m_rules) m_rules = MkMake<MkList, MkEnd::WithObjects>();
  const MkHandle* name = element ? element->GetName() : nullptr;
  // A missing element or name gives a rule with an empty name. The release hands the rule over to
  // the list.
  m_rules->Append(MkMake<MkMatchRule>(name && name->GetText() ? *name->GetText() : std::string(), style).release());
}

void MkDocStyleMgr::BuildRules() {
  // Starting afresh keeps rules of an earlier output from appearing twice.
  m_rules.reset();
  MkIList* pairs = m_table ? m_table->GetPairs() : nullptr;
  MkStyleMgr* styles = MkStyleMgr::Instance();
  for (std::int32_t p = 1; pairs && styles && p <= pairs->Count(); ++p) {
    auto* pair = dynamic_cast<MkPairInt*>(pairs->ObjectAt(p));
    MkStyle* style = pair ? styles->StyleById(pair->GetSecond()) : nullptr;
    auto* text = vcast<MkStyleText>(style);
    // Pairs whose style is missing or not of the text kind are skipped, as are those with an
    // unknown element below: of three pairs with the second style gone, the first and third give
    // rules.
    if (!text || text->GetKind() != MkStyleCode::kKindText) continue;
    MkElement* element = m_model ? m_model->ElementById(pair->GetFirst()) : nullptr;
    if (element) AddRule(element, text);
  }
}

void MkDocStyleMgr::Output(std::int32_t command) {
  if (command == kCmdOutputCSS) {
    BuildRules();
    // Gives the CSS file an empty list instead of null when no pair produced a rule.
    if (!m_rules) m_rules = MkMake<MkList, MkEnd::WithObjects>();
    auto file = MkMake<MkStyleFileCSS>(m_rules.get());
    file->Save(command, nullptr, GetId());
    return;
  }
  MkStyleMgr* styles = MkStyleMgr::Instance();
  // Without a style manager nothing is saved.
  if (!styles) return;
  MkOwner<MkStyleFile> file = styles->NewStyleFile();
  file->Save(command, nullptr, GetId());
}
