#include "dtd/MkEntitySet.h"

#include <bit>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "dtd/MkEntity.h"
#include "dtd/MkShorthand.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/files/MkMultiFile.h"

VK_DEFINE_CLASS(MkEntitySet, MkData)

static MkClassIdRegistrar s_idEntitySet{MkClassId::kEntitySet, &MkMakeObject<MkEntitySet>};

namespace {
// The type each list answers, in the search order.
constexpr std::int32_t kListTypes[] = {MkEntity::kTypeExternal, MkEntity::kTypeShorthand,
                                       MkEntity::kTypeSData,    MkEntity::kTypeKeyword,
                                       MkEntity::kTypeBracket,  MkEntity::kTypeLink};
// The kind of the parameter entities that go once the prolog has been read.
constexpr std::int32_t kParameterKind = MkEntity::kKindProlog;

// The part of a name the list's comparison reads: up to a zero byte.
std::string_view EntitySetCompared(std::string_view name) {
  const std::size_t zero = name.find('\0');
  return zero == std::string_view::npos ? name : name.substr(0, zero);
}

std::string NameOf(const MkEntity* entity) {
  const MkHandle* name = entity->GetDeclName();
  return name && name->GetText() ? *name->GetText() : std::string();
}
}  // namespace

MkEntitySet::MkEntitySet(MkMultiFile* file, MkHandle* name) : MkData(nullptr, nullptr) {
  MakeLists();
  m_file = file;
  m_name.reset(name);
}

void MkEntitySet::Init() {
  MkData::Init();
  m_file = nullptr;
  m_name = nullptr;
  MakeLists();
}

void MkEntitySet::Destroy() {
  DeleteLists();
  m_name.reset();
  MkData::Destroy();
}

std::int16_t MkEntitySet::GetClassId() const {
  return MkClassId::kEntitySet;
}

void MkEntitySet::MakeLists() {
  DeleteLists();
  for (auto& list : m_lists) list = MkMake<MkIList, MkEnd::WithObjects>();
}

void MkEntitySet::DeleteLists() {
  DropIndex();
  m_index.clear();
  for (auto& list : m_lists) list.reset();
}

bool MkEntitySet::IndexIsCurrent() const {
  if (!m_indexed) return false;
  // The counts tell a change made past the set, which no part of the system makes.
  for (int i = 0; i < kListCount; ++i)
    if (!m_lists[i] || m_lists[i]->Count() != m_indexedCounts[static_cast<std::size_t>(i)]) return false;
  return true;
}

void MkEntitySet::BuildIndex() {
  m_index.clear();
  m_indexed = false;
  for (int i = 0; i < kListCount; ++i) {
    if (!m_lists[i]) return;
    m_indexedCounts[static_cast<std::size_t>(i)] = 0;
  }
  m_indexed = true;
  for (int i = 0; i < kListCount; ++i) {
    MkIList* list = m_lists[i].get();
    for (std::int32_t p = 1, n = list->Count(); p <= n; ++p) {
      MkItem* entry = list->EntryAt(p);
      const std::string* name = entry ? entry->GetName() : nullptr;
      // An entry without a name is found by no name; it is counted all the same.
      if (!name) {
        ++m_indexedCounts[static_cast<std::size_t>(i)];
        continue;
      }
      IndexEntry(*name, entry->GetNumber(), i, static_cast<MkEntity*>(entry->GetObject()));
    }
  }
}

MkEntitySet::Holders* MkEntitySet::HoldersOf(std::string_view name, std::int32_t kind) {
  auto found = m_index.find(EntitySetCompared(name));
  if (found == m_index.end()) return nullptr;
  for (Holders& holders : found->second)
    if (holders.kind == kind) return &holders;
  return nullptr;
}

void MkEntitySet::IndexEntry(std::string_view name, std::int32_t kind, int list, MkEntity* entity) {
  ++m_indexedCounts[static_cast<std::size_t>(list)];
  std::vector<Holders>& named = m_index[std::string(EntitySetCompared(name))];
  Holders* holders = nullptr;
  for (Holders& h : named)
    if (h.kind == kind) holders = &h;
  if (!holders) {
    named.push_back(Holders{kind, 0, nullptr});
    holders = &named.back();
  }
  // The lists are searched in their order: the entity of a lower list is the one found.
  const auto bit = static_cast<std::uint8_t>(1u << list);
  if (holders->lists == 0 || bit < (holders->lists & -holders->lists)) holders->first = entity;
  holders->lists = static_cast<std::uint8_t>(holders->lists | bit);
}

int MkEntitySet::IndexOfType(std::int32_t type) {
  if (type == MkEntity::kTypeShorthandToo) type = MkEntity::kTypeShorthand;
  for (int i = 0; i < kListCount; ++i)
    if (kListTypes[i] == type) return i;
  return -1;
}

void MkEntitySet::Read(MkStream& stream) {
  MkData::Read(stream);
  // A set has no children: a damaged stream's are not kept.
  DeleteChildren(0);
  MkBasicData* name = stream.ReadObject();
  m_name.reset(vcast<MkHandle>(name));
  if (!m_name) MkDropObject(name);
  MakeLists();
  for (int i = 0; i < kStoredListCount; ++i) {
    // A stored entity is at least the null object.
    std::int32_t count = MkReadStoredCount(stream, 4, "MkEntitySet::Read", "entity");
    // The names and kinds read into the list so far, as the list compares names (up to a zero):
    // a large DTD stores thousands of entities, and a search of the list for each was most of
    // the time a stored model takes to read.
    std::set<std::pair<std::string, std::int32_t>> read;
    for (std::int32_t n = 0; n < count; ++n) {
      MkBasicData* object = stream.ReadObject();
      auto* entity = vcast<MkEntity>(object);
      std::string entityName = entity ? NameOf(entity) : std::string();
      if (!entity || !read.emplace(entityName.substr(0, entityName.find('\0')), entity->GetKind()).second) {
        MkDropObject(object);
        continue;
      }
      m_lists[i]->Append(new MkItem(std::make_unique<std::string>(entityName), entity->GetKind(), kStateRead, entity));
    }
  }
  DropIndex();
}

void MkEntitySet::Write(MkStream& stream) {
  MkData::Write(stream);
  stream.WriteObject(m_name.get());
  for (int i = 0; i < kStoredListCount; ++i) {
    std::int32_t count = m_lists[i]->Count();
    stream.WriteInt32(count);
    for (std::int32_t p = 1; p <= count; ++p)
      stream.WriteObject(static_cast<MkBasicData*>(m_lists[i]->ObjectAt(p)));
  }
}

void MkEntitySet::ClearChanged() {
  for (const auto& list : m_lists)
    for (std::int32_t p = 1, n = list->Count(); p <= n; ++p)
      if (auto* entity = static_cast<MkEntity*>(list->ObjectAt(p))) entity->ClearChanged();
  MkData::ClearChanged();
}

bool MkEntitySet::IsChanged() {
  if (GetChangeCount() != 0) return true;
  for (const auto& list : m_lists)
    for (std::int32_t p = 1, n = list->Count(); p <= n; ++p)
      if (auto* entity = static_cast<MkEntity*>(list->ObjectAt(p)); entity && entity->IsChanged())
        return true;
  return false;
}

void MkEntitySet::SetExternalFlags(std::int32_t value) {
  MkIList* list = ListForType(MkEntity::kTypeExternal);
  for (std::int32_t p = 1, n = list->Count(); p <= n; ++p)
    if (auto* entity = static_cast<MkEntity*>(list->ObjectAt(p))) entity->SetFlag(value);
}

void MkEntitySet::SetOwnerFile(MkMultiFile* file) {
  m_file = file;
  m_name.reset(file ? file->GetTitle() : nullptr);
}

MkIList* MkEntitySet::ListForType(std::int32_t type) {
  int index = IndexOfType(type);
  return index < 0 ? nullptr : m_lists[index].get();
}

MkEntity* MkEntitySet::EntityAt(std::int32_t type, std::int32_t position) {
  MkIList* list = ListForType(type);
  return list ? static_cast<MkEntity*>(list->ObjectAt(position)) : nullptr;
}

std::int32_t MkEntitySet::Enter(MkOwner<MkEntity> entity, std::uint8_t state) {
  if (!entity) return 0;
  MkIList* list = ListForType(entity->GetEntityType());
  if (!list) return 0;
  std::string name = NameOf(entity.get());
  std::int32_t kind = entity->GetKind();
  const int index = IndexOfType(entity->GetEntityType());
  const bool current = IndexIsCurrent();
  // A link is named by its title, which other links may share: each stands for its own element
  // and target, so none is refused for its name.
  const bool unique = entity->GetEntityType() != MkEntity::kTypeLink;
  if (unique && current) {
    Holders* holders = HoldersOf(name, kind);
    if (holders && (holders->lists & (1u << index))) return 0;
  } else if (unique && list->HasNameNumber(name, kind)) {
    return 0;
  }
  MkEntity* entered = entity.release();
  list->Append(new MkItem(std::make_unique<std::string>(name), kind, state, entered));
  if (current) IndexEntry(name, kind, index, entered);
  return 1;
}

std::int32_t MkEntitySet::AddEntity(MkOwner<MkEntity> entity) {
  if (!entity || !ListForType(entity->GetEntityType())) return 0;
  std::int32_t added = Enter(std::move(entity), kStateKept);
  MarkChanged(0, nullptr);
  return added;
}

std::int32_t MkEntitySet::AddProvisional(MkOwner<MkEntity> entity) {
  return Enter(std::move(entity), kStateProvisional);
}

MkEntity* MkEntitySet::FindEntity(const MkHandle* name, std::int32_t kind) {
  std::string_view text = name && name->GetText() ? std::string_view(*name->GetText()) : std::string_view();
  if (!IndexIsCurrent()) BuildIndex();
  if (!m_indexed) {
    for (const auto& list : m_lists)
      if (MkItem* entry = list->ItemForNameNumber(text, kind)) return static_cast<MkEntity*>(entry->GetObject());
    return nullptr;
  }
  Holders* holders = HoldersOf(text, kind);
  return holders ? holders->first : nullptr;
}

std::int32_t MkEntitySet::TypeOfMatching(MkEntity* entity) {
  if (!entity) return 0;
  std::string name = NameOf(entity);
  if (!IndexIsCurrent()) BuildIndex();
  if (m_indexed) {
    Holders* holders = HoldersOf(name, entity->GetKind());
    if (!holders || holders->lists == 0) return 0;
    return kListTypes[std::countr_zero(static_cast<unsigned>(holders->lists))];
  }
  for (int i = 0; i < kListCount; ++i)
    if (m_lists[i]->HasNameNumber(name, entity->GetKind())) return kListTypes[i];
  return 0;
}

std::int32_t MkEntitySet::FindMatching(MkEntity* entity) {
  return TypeOfMatching(entity) != 0 ? 1 : 0;
}

std::int32_t MkEntitySet::HasEntities() {
  for (const auto& list : m_lists)
    if (list->Count() > 0) return 1;
  return 0;
}

std::int32_t MkEntitySet::HasDeclarableEntities(bool withPlaceholders) {
  for (int i = 0; i < kStoredListCount; ++i)
    for (std::int32_t p = 1, n = m_lists[i]->Count(); p <= n; ++p)
      if (withPlaceholders || !IsPlaceholder(static_cast<MkEntity*>(m_lists[i]->ObjectAt(p)))) return 1;
  return 0;
}

void MkEntitySet::WriteDeclarations(std::intptr_t first, std::intptr_t second, MkStream& stream,
                                    MkManager* doc, bool withPlaceholders) {
  for (std::int32_t type : {MkEntity::kTypeExternal, MkEntity::kTypeShorthand}) {
    MkIList* list = ListForType(type);
    for (std::int32_t p = 1, n = list->Count(); p <= n; ++p)
      if (auto* entity = static_cast<MkEntity*>(list->ObjectAt(p)); entity && (withPlaceholders || !IsPlaceholder(entity)))
        entity->WriteDeclaration(first, second, stream, doc);
  }
}

bool MkEntitySet::IsPlaceholder(MkEntity* entity) {
  // What the read supplied says only that nothing declared the name: a declaration of it would
  // stand in front of the one a DTD may give.
  MkHandle* text = entity && entity->GetEntityType() == MkEntity::kTypeShorthand ? entity->GetText() : nullptr;
  return text && text->GetText() && *text->GetText() == MkShorthand::kUndefinedText;
}

std::int32_t MkEntitySet::HasPlaceholders() {
  MkIList* list = ListForType(MkEntity::kTypeShorthand);
  for (std::int32_t p = 1, n = list->Count(); p <= n; ++p)
    if (IsPlaceholder(static_cast<MkEntity*>(list->ObjectAt(p)))) return 1;
  return 0;
}

void MkEntitySet::RemoveKind102Entities() {
  for (std::int32_t type :
       {MkEntity::kTypeExternal, MkEntity::kTypeShorthand, MkEntity::kTypeSData, MkEntity::kTypeBracket})
    ListForType(type)->DeleteAllWithNumber(kParameterKind);
  DropIndex();
}

void MkEntitySet::CommitProvisional() {
  // A merge that brought nothing new changed nothing: the document is not to be saved for it.
  bool any = false;
  for (const auto& list : m_lists)
    for (std::int32_t p = 1, n = list->Count(); p <= n && !any; ++p) any = list->FlagAt(p) == kStateProvisional;
  if (!any) return;
  for (const auto& list : m_lists)
    for (std::int32_t p = 1, n = list->Count(); p <= n; ++p) {
      list->SetFlagAt(p, kStateKept);
      MarkChanged(0, nullptr);
    }
}

void MkEntitySet::DiscardProvisional() {
  for (const auto& list : m_lists)
    for (std::int32_t p = list->Count(); p >= 1; --p)
      if (list->FlagAt(p) == kStateProvisional) list->DeleteAt(p);
  DropIndex();
}
