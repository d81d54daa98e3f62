// The DTD's element set: root element id, elements by content type and the display groups
// of inclusions and exclusions.
#include "dtd/MkExceptionSet.h"

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vsentinel.h"

namespace {
// The labels that follow a node's index path in the names of its display groups.
constexpr std::string_view kIncludesLabel = "Includes                                ";
constexpr std::string_view kExcludesLabel = "Excludes           ";
static_assert(kIncludesLabel.size() == 40 && kExcludesLabel.size() == 19);

// A name as the keyed lists compare it: up to its first zero byte.
std::string_view Compared(std::string_view name) { return name.substr(0, name.find('\0')); }

std::size_t Hash(std::string_view compared) { return std::hash<std::string_view>()(compared); }
}  // namespace

// The set's own constructor runs Init.
static MkBasicData* MakeExceptionSet() { return new (std::nothrow) MkExceptionSet(); }
static MkClassIdRegistrar s_idExceptionSet{MkClassId::kExceptionSet, &MakeExceptionSet};

MkExceptionSet::MkExceptionSet() { Init(); }

void MkExceptionSet::Init() {
  MkElementSet::Init();
  ForgetIndex();
  m_rootId = kMkUnset;
}

std::int16_t MkExceptionSet::GetClassId() const { return MkClassId::kExceptionSet; }

void MkExceptionSet::Read(MkStream& stream) {
  // Reading may replace the list, even when it raises: the index starts again from the list.
  ForgetIndex();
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

// ---- the name index ---------------------------------------------------------------------------

void MkExceptionSet::ForgetIndex() {
  m_positionsByName.clear();
  m_ids.clear();
  m_indexedList = nullptr;
  m_indexed = 0;
}

void MkExceptionSet::IndexEntries() {
  std::int32_t count = m_elements ? m_elements->Count() : 0;
  if (m_elements.get() != m_indexedList || m_indexed > count) {
    ForgetIndex();
    m_indexedList = m_elements.get();
  }
  for (std::int32_t p = m_indexed + 1; p <= count; ++p) {
    MkItem* entry = m_elements->EntryAt(p);
    if (!entry) continue;  // a null entry matches nothing
    m_ids.insert(entry->GetNumber());
    if (entry->GetName()) m_positionsByName.emplace(Hash(Compared(*entry->GetName())), p);
  }
  m_indexed = count;
}

std::int32_t MkExceptionSet::PositionOfName(std::string_view compared, std::size_t hash) {
  std::int32_t first = 0;
  auto [begin, end] = m_positionsByName.equal_range(hash);
  for (auto it = begin; it != end; ++it) {
    std::int32_t p = it->second;
    if (first && p > first) continue;
    MkItem* entry = m_elements->EntryAt(p);
    if (entry && entry->GetName() && Compared(*entry->GetName()) == compared) first = p;
  }
  return first;
}

MkElement* MkExceptionSet::ElementByName(const MkHandle* name) {
  if (!name || !name->GetText() || !m_elements) return nullptr;
  IndexEntries();
  std::string_view compared = Compared(*name->GetText());
  std::int32_t p = PositionOfName(compared, Hash(compared));
  return p ? static_cast<MkElement*>(m_elements->ObjectAt(p)) : nullptr;
}

std::int32_t MkExceptionSet::AddElement(MkElement* element) {
  if (!element || !m_elements) return 0;
  MkHandle* name = element->GetName();
  auto text = std::make_unique<std::string>(name && name->GetText() ? *name->GetText() : std::string());
  std::int32_t id = element->GetElementId();
  IndexEntries();
  std::string_view compared = Compared(*text);
  std::size_t hash = Hash(compared);
  if (PositionOfName(compared, hash) || m_ids.count(id)) return 0;
  // What AddNameNumberObject adds, without its search of the list for a name known to be new.
  m_elements->Append(new MkItem(std::move(text), id, std::uint8_t{0}, element));
  m_indexed = m_elements->Count();
  m_positionsByName.emplace(hash, m_indexed);
  m_ids.insert(id);
  return 1;
}

// ---- elements by content type ---------------------------------------------------------------------

MkList* MkExceptionSet::ElementsOfContentType(std::int32_t type) {
  MkOwner<MkList> found;
  std::int32_t count = m_elements ? m_elements->Count() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    auto* element = static_cast<MkElement*>(m_elements->ObjectAt(i));
    if (!element) continue;
    if (static_cast<std::int16_t>(element->GetContentType()) != static_cast<std::int16_t>(type)) continue;
    if (!found) found = MkMake<MkList>();
    found->Append(element);
  }
  return found.release();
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
  std::unique_ptr<std::string> name = path ? path->TakeText() : nullptr;
  if (!name) name = std::make_unique<std::string>();
  name->append(label);
  MkHandle handle(std::move(name));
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
