// The DTD's element set: root element id, elements by content type and the display groups
// of inclusions and exclusions.
#include "dtd/MkExceptionSet.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/MkClassIds.h"
#include "foundation/MkHandle.h"
#include "foundation/MkIList.h"
#include "foundation/MkList.h"
#include "foundation/MkObjectFactory.h"
#include "foundation/MkStream.h"
#include "kit/core/vsentinel.h"

namespace {
// The labels that follow a node's index path in the names of its display groups.
constexpr std::string_view kIncludesLabel = "Includes                                ";
constexpr std::string_view kExcludesLabel = "Excludes           ";
static_assert(kIncludesLabel.size() == 40 && kExcludesLabel.size() == 19);
}  // namespace

// The set's own constructor runs Init.
static MkBasicData* MakeExceptionSet() { return new (std::nothrow) MkExceptionSet(); }
static MkClassIdRegistrar s_idExceptionSet{MkClassId::kExceptionSet, &MakeExceptionSet};

MkExceptionSet::MkExceptionSet() { Init(); }

void MkExceptionSet::Init() {
  MkElementSet::Init();
  m_rootId = kMkUnset;
}

std::int16_t MkExceptionSet::GetClassId() const { return MkClassId::kExceptionSet; }

void MkExceptionSet::Read(MkStream& stream) {
  MkElementSet::Read(stream);
  m_rootId = stream.ReadInt32();
}

void MkExceptionSet::Write(MkStream& stream) {
  MkElementSet::Write(stream);
  stream.WriteInt32(m_rootId);
}

void MkExceptionSet::SetRootElement(const MkElement* element) {
  if (element) m_rootId = element->GetElementId();
}

MkList* MkExceptionSet::ElementsOfContentType(std::int32_t type) {
  MkList* found = nullptr;
  std::int32_t count = m_elements ? m_elements->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* element = static_cast<MkElement*>(m_elements->ObjectAt(i));
    if (!element) continue;
    if (static_cast<std::int16_t>(element->GetContentType()) != static_cast<std::int16_t>(type)) continue;
    if (!found) {
      found = new MkList;
      found->Init();
    }
    found->Append(element);
  }
  return found;
}

MkElement* MkExceptionSet::BuildIncludesGroup(MkEddData* node) {
  if (!node || node->IsExceptionGroup()) return nullptr;
  return BuildGroup(node, node->IncludedIds(), kIncludesLabel);
}

MkElement* MkExceptionSet::BuildExcludesGroup(MkEddData* node) {
  if (!node || node->IsExceptionGroup()) return nullptr;
  return BuildGroup(node, node->ExcludedIds(), kExcludesLabel);
}

MkElement* MkExceptionSet::BuildGroup(MkEddData* node, MkIList* ids, std::string_view label) {
  if (!ids || ids->Count() == 0) {
    MkList::DeleteList(ids);
    return nullptr;
  }
  // The path makes the name the node's own; the blanks keep it apart from every declared name.
  std::unique_ptr<MkHandle> path(node->PathText());
  std::string name = path && path->GetText() ? *path->GetText() : std::string();
  name += label;
  MkHandle handle(name);
  MkElement* group = FindOrAddElement(&handle);
  if (group && group->CountContentTokens() == 0) {
    group->SetTransient(1);
    group->SetModel(MkConnector::kChoice, MkContentType::kModelGroup, MkOccurrence::kOnce);
    std::int32_t count = ids->Count();
    for (std::int32_t i = 1; i <= count; ++i) group->AddContentToken(MkOccurrence::kOnce, ids->NumberAt(i));
  }
  MkList::DeleteList(ids);
  return group;
}
