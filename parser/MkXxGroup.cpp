#include "parser/MkXxGroup.h"

#include <algorithm>
#include <string>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkDeclErrors.h"
#include "syntax/MkQuantitySet.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"

VK_DEFINE_CLASS(MkXxGroup, MkXxCheck)

MkXxGroup::MkXxGroup(MkSGMLDataToken* group) {
  Init();
  SetSource(group);
}

std::int32_t MkXxGroup::GetConnector() {
  MkSGMLDataToken* group = GetTokenTree();
  const std::int32_t count = group ? group->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = group->ChildToken(i);
    if (IsConnectorToken(child)) return child->GetCode();
  }
  return 0;
}

bool MkXxGroup::IsConnectorRole(std::int32_t code) {
  return code == MkDelimRole::kAnd || code == MkDelimRole::kOr || code == MkDelimRole::kSeq;
}

bool MkXxGroup::IsConnectorToken(MkSGMLDataToken* token) { return token && IsConnectorRole(token->GetCode()); }

void MkXxGroup::CheckConnectors() {
  MkSGMLDataToken* group = GetTokenTree();
  const std::int32_t count = group ? group->ChildCount() : 0;
  std::int32_t reference = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = group->ChildToken(i);
    if (!IsConnectorToken(child)) continue;
    if (reference == 0) {
      reference = child->GetCode();
    } else if (child->GetCode() != reference) {
      ReportErrorAtToken(MkDeclError::kMixedConnectors, child, MkSeverity::kFatal);
    }
  }
}

void MkXxGroup::CheckMembers(std::int32_t memberCode) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  const bool fold = syntax && syntax->GetFeature(kFoldGeneral);
  std::vector<std::pair<std::string, MkSGMLDataToken*>> taken;
  for (MkSGMLDataToken* member : SelectByKind(memberCode)) {
    MkSGMLDataToken* name = member;
    for (MkSGMLDataToken* t = member; t; t = t->ChildCount() > 0 ? t->ChildToken(1) : nullptr) {
      if (t->GetCode() == MkDeclProduction::kName) {
        name = t;
        break;
      }
    }
    if (fold) name->ToUpper();
    MkHandle* text = name->Text();
    std::string key = text && text->GetText() ? *text->GetText() : std::string();
    for (const auto& earlier : taken) {
      if (earlier.first == key) ReportErrorAtToken(MkDeclError::kNameTwice, earlier.second, MkSeverity::kFatal);
    }
    taken.emplace_back(std::move(key), member);
  }
  const std::int32_t limit = syntax ? syntax->GetQuantity(MkQuantitySet::kGRPCNT) : 0;
  if (limit > 0 && static_cast<std::int32_t>(taken.size()) > limit) {
    ReportErrorWithArgs(MkDeclError::kTooManyTokens, taken.back().second, MkSeverity::kError,
                        {std::to_string(limit)});
  }
}

MkEntityEntry* MkXxGroup::EntityOf(MkSGMLDataToken* token) {
  MkEntityMgr* entities = GetEntityMgr();
  return entities && token ? entities->EntryContaining(token->GetStart()) : nullptr;
}

void MkXxGroup::CheckGroupEntity() {
  MkSGMLDataToken* group = GetTokenTree();
  const std::int32_t count = group ? group->ChildCount() : 0;
  if (count == 0 || !GetEntityMgr()) return;
  MkSGMLDataToken* first = nullptr;
  MkSGMLDataToken* last = nullptr;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = group->ChildToken(i);
    if (!child || IsSeparatorCode(child->GetCode())) continue;
    if (!first) first = child;
    last = child;
  }
  if (first && last && EntityOf(first) != EntityOf(last))
    ReportErrorAtToken(MkDeclError::kGroupAcrossEntities, last, MkSeverity::kFatal);
}

void MkXxGroup::CheckConnectorEntities() {
  MkSGMLDataToken* group = GetTokenTree();
  const std::int32_t count = group ? group->ChildCount() : 0;
  if (count == 0 || !GetEntityMgr()) return;
  std::vector<MkSGMLDataToken*> tokens;
  std::vector<MkEntityEntry*> entries;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (MkSGMLDataToken* child = group->ChildToken(i)) {
      tokens.push_back(child);
      entries.push_back(EntityOf(child));
    }
  }
  auto nextInEntry = [&](std::size_t from) -> std::size_t {
    for (std::size_t j = from; j < tokens.size(); ++j)
      if (!IsSeparatorCode(tokens[j]->GetCode())) return j;
    return tokens.size();
  };
  MkEntityEntry* previous = entries[0];
  std::vector<MkEntityEntry*> seen;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    MkEntityEntry* entry = entries[i];
    if (entry == previous) continue;
    if (seen.empty()) seen.push_back(previous);
    auto known = std::find(seen.begin(), seen.end(), entry);
    if (known == seen.end()) {
      // The group goes on inside an entity's text: it may not begin with a connector.
      seen.push_back(entry);
      const std::size_t j = IsSeparatorCode(tokens[i]->GetCode()) ? nextInEntry(i + 1) : i;
      if (j < tokens.size() && entries[j] == entry && IsConnectorToken(tokens[j]))
        ReportErrorAtToken(MkDeclError::kConnectorAtEntityEdge, tokens[j], MkSeverity::kFatal);
    } else {
      // The entity's text has ended: it may not have ended with a connector.
      seen.erase(known + 1, seen.end());
      for (std::size_t j = i; j-- > 0;) {
        if (IsSeparatorCode(tokens[j]->GetCode())) continue;
        if (IsConnectorToken(tokens[j]) && entries[j] == previous)
          ReportErrorAtToken(MkDeclError::kConnectorAtEntityEdge, tokens[j], MkSeverity::kFatal);
        break;
      }
    }
    previous = entry;
  }
}

std::vector<MkSGMLDataToken*> MkXxGroup::SelectByKind(std::int32_t code) const {
  std::vector<MkSGMLDataToken*> selected;
  MkSGMLDataToken* group = GetTokenTree();
  const std::int32_t count = group ? group->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* child = group->ChildToken(i);
    if (child && child->GetCode() == code) selected.push_back(child);
  }
  return selected;
}
