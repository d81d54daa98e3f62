/*
 * Holds a group token to the rules of groups by walking its direct children, which are numbered
 * from 1. Connectors are recognised by their delimiter role, and a token's entity is looked up
 * from its start position. No result is kept between the checks; only CheckMembers changes tokens,
 * when it folds names to upper case. The search for connectors at entity edges is a static
 * function over plain arrays: CheckConnectorEntities fills them and turns the positions it gets
 * back into tokens to report.
 */
#include "parser/MkXxGroup.h"

#include <algorithm>
#include <string>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"

VK_DEFINE_CLASS(MkXxGroup, MkXxCheck)

MkXxGroup::MkXxGroup(MkSGMLDataToken* group) {
  // Init is virtual, but a call made during construction does not reach the override of a class
  // derived from this one.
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

bool MkXxGroup::IsConnectorToken(MkSGMLDataToken* token) {
  return token && IsConnectorRole(token->GetCode());
}

// Each connector is compared with the first one, not with its neighbour: a,b|c,d|e gives two
// reports, one at each bar, and none at the second comma.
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

// Each member is compared with those before it, and the report goes to the earlier one. For a, a,
// a the second member reports the first, and the third reports the first and the second, which
// makes three reports.
void MkXxGroup::CheckMembers(std::int32_t memberCode) {
  MkDocSyntaxMgr* syntax = GetDocSyntaxMgr();
  const bool fold = syntax && syntax->GetFeature(kFoldGeneral);
  std::vector<std::pair<std::string, MkSGMLDataToken*>> taken;
  for (MkSGMLDataToken* member : SelectByKind(memberCode)) {
    MkSGMLDataToken* name = member;
    // The name may lie below the member, so the first-child chain is followed down to the first
    // kName; without one the member's own text is compared.
    for (MkSGMLDataToken* t = member; t; t = t->ChildCount() > 0 ? t->ChildToken(1) : nullptr) {
      if (t->GetCode() == MkDeclProduction::kName) {
        name = t;
        break;
      }
    }
    // Folding changes the token itself, so it must come before the text is read for the key, and
    // the upper-case name stays in the tree afterwards.
    if (fold) name->ToUpper();
    MkHandle* text = name->Text();
    std::string key = text && text->GetText() ? *text->GetText() : std::string();
    for (const auto& earlier : taken) {
      if (earlier.first == key)
        ReportErrorAtToken(MkDeclError::kNameTwice, earlier.second, MkSeverity::kFatal);
    }
    taken.emplace_back(std::move(key), member);
  }
  // Without a syntax the limit is 0 and nothing is counted. Past the limit there is one report, at
  // the last member, however many are too many: with a limit of 32 and 35 members it stands at the
  // 35th.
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
    // Separators are passed over, so a space or comment at either end does not decide which
    // entities are compared.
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
  std::vector<std::int32_t> codes;
  std::vector<const void*> entities;
  for (std::int32_t i = 1; i <= count; ++i) {
    // Null children are left out of the three vectors alike, so one index fits them all; it is a
    // position from 0, not a child number.
    if (MkSGMLDataToken* child = group->ChildToken(i)) {
      tokens.push_back(child);
      codes.push_back(child->GetCode());
      entities.push_back(EntityOf(child));
    }
  }
  for (std::size_t at : ConnectorsAtEntityEdges(codes, entities))
    ReportErrorAtToken(MkDeclError::kConnectorAtEntityEdge, tokens[at], MkSeverity::kFatal);
}

// Entities E F F E with codes name, connector, name, name give position 1, since F's text begins
// with a connector; with name, name, connector, name they give position 2, since F's text ends
// with one. An entity that holds a connector alone yields its position twice, once for each edge.
std::vector<std::size_t> MkXxGroup::ConnectorsAtEntityEdges(const std::vector<std::int32_t>& codes,
                                                            const std::vector<const void*>& entities) {
  std::vector<std::size_t> found;
  const std::size_t n = std::min(codes.size(), entities.size());
  if (n == 0) return found;
  auto nextNonSeparator = [&](std::size_t from) {
    for (std::size_t j = from; j < n; ++j)
      if (!IsSeparatorCode(codes[j])) return j;
    return n;
  };
  const void* previous = entities[0];
  std::vector<const void*> seen;
  for (std::size_t i = 1; i < n; ++i) {
    const void* entity = entities[i];
    if (entity == previous) continue;
    // The seen list is a stack of the entities now open, outermost first. The first token's entity
    // goes in only at the first change, so a group within one entity never fills it.
    if (seen.empty()) seen.push_back(previous);
    auto known = std::find(seen.begin(), seen.end(), entity);
    if (known == seen.end()) {
      // The group goes on inside an entity's text: it may not begin with a connector.
      seen.push_back(entity);
      // Separators that open the entity's text are skipped, but the connector found must still lie
      // in that same entity.
      const std::size_t j = IsSeparatorCode(codes[i]) ? nextNonSeparator(i + 1) : i;
      if (j < n && entities[j] == entity && IsConnectorRole(codes[j])) found.push_back(j);
    } else {
      // The entity's text has ended: it may not have ended with a connector.
      seen.erase(known + 1, seen.end());
      // The loop starts at i - 1 and looks back for the last token that is no separator; it counts
      // only when it lies in the entity just left.
      for (std::size_t j = i; j-- > 0;) {
        if (IsSeparatorCode(codes[j])) continue;
        if (IsConnectorRole(codes[j]) && entities[j] == previous) found.push_back(j);
        break;
      }
    }
    previous = entity;
  }
  return found;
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
