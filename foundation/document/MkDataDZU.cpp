#include "foundation/document/MkDataDZU.h"

#include <string>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vassert.h"
#include "syntax/MkOutputEscapes.h"

VK_DEFINE_CLASS(MkDataDZU, MkDataDSU)

static MkClassIdRegistrar s_idDataDZU{MkClassId::kDataDZU, &MkMakeObject<MkDataDZU>};

namespace {

bool IsContainerKind(std::int16_t kind) {
  return kind == MkUnitKind::kDocumentRoot || kind == MkUnitKind::kPartialRoot ||
         kind == MkUnitKind::kJoinedContainer;
}

MkEddData* ParentNode(MkEddData* node) {
  return node ? vcast<MkEddData>(node->GetParent()) : nullptr;
}

// A text the export manager handed out, written as it is and deleted.
void WriteAndDelete(MkStream& stream, MkHandle* text) {
  if (!text) return;
  text->WriteText(stream);
  MkObject::Delete(text);
}

// The manager keeps the paths it finds for as long as this lives.
class PathLookups {
 public:
  explicit PathLookups(MkEddMgr* manager) : m_manager(manager) {
    if (m_manager) m_manager->BeginPathLookups();
  }
  ~PathLookups() {
    if (m_manager) m_manager->EndPathLookups();
  }
  PathLookups(const PathLookups&) = delete;
  PathLookups& operator=(const PathLookups&) = delete;

 private:
  MkEddMgr* m_manager;
};

}  // namespace

MkDataDZU::MkDataDZU(std::int16_t kind, MkEddData* value)
    : MkDataDSU(kind, kind == MkUnitKind::kDocumentRoot ? nullptr : value, nullptr) {
  if (kind != MkUnitKind::kDocumentRoot) return;
  EnsureChildList();
  m_rootDefinition = value;
}

void MkDataDZU::Init() {
  MkDataDSU::Init();
  m_rootDefinition = nullptr;
  m_readUnits.reset();
}

void MkDataDZU::Destroy() {
  m_readUnits.reset();
  MkDataDSU::Destroy();
}

void MkDataDZU::Read(MkStream& stream) {
  m_readUnits.reset();
  if (stream.GetReadUnits()) {
    // A container inside a tree being read: its units go into that tree's record.
    MkDataDSU::Read(stream);
    return;
  }
  auto units = std::make_unique<MkReadUnits>();
  stream.SetReadUnits(units.get());
  try {
    MkDataDSU::Read(stream);
  } catch (...) {
    stream.SetReadUnits(nullptr);
    throw;
  }
  stream.SetReadUnits(nullptr);
  units->Seal();
  m_readUnits = std::move(units);
}

std::int16_t MkDataDZU::GetClassId() const {
  return MkClassId::kDataDZU;
}

bool MkDataDZU::IsDocumentRoot() const {
  return m_kind == MkUnitKind::kDocumentRoot;
}

// ---- output ------------------------------------------------------------------------------------

void MkDataDZU::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  const bool html = command == MkOutputCode::kHTML;
  MkEddData* definition = GetDefinition();
  MkEddInfo* model = definition ? definition->GetModel() : nullptr;
  MkShellQueries& shell = MkShellQueries::Installed();
  if (html) {
    MkDataDSU* item = FirstTextItem();
    MkDataText* data = item ? item->FirstTextData() : nullptr;
    MkDataText::Text title = data ? data->GetString() : nullptr;
    if (title && !title->empty()) {
      // The title is the document's own text: in the frame it is data, never markup.
      MkHandle escaped(MkOutputEscapes::HTMLText(*title));
      WriteAndDelete(stream, shell.HTMLHeader(m_kind, model, &escaped));
    } else {
      WriteAndDelete(stream, shell.HTMLHeader(m_kind, model, nullptr));
    }
  }
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkData* child = ChildAt(p)) child->Generate(context, command, stream, doc);
  if (html) WriteAndDelete(stream, shell.HTMLFooter(m_kind, model));
}

// ---- placing units -----------------------------------------------------------------------------

MkDataDSU* MkDataDZU::NewElementChild(MkEddData* definition, std::int32_t fill) {
  if (IsDocumentRoot()) {
    // The root definition is no member of itself: its unit goes after the top units so far.
    if (!definition || definition != m_rootDefinition) return nullptr;
    return NewElementChildAtIndex(ChildCount() + 1, definition, fill);
  }
  return CountChildrenOf(definition) >= 1 ? MkDataDSU::NewElementChild(definition, fill) : nullptr;
}

void MkDataDZU::AppendUnit(MkDataDSU* unit) {
  if (IsDocumentRoot() && unit && !unit->GetDefinition()) unit->SetDefinition(m_rootDefinition);
  MkDataDSU::AppendUnit(unit);
}

std::int32_t MkDataDZU::InsertChildInModelOrder(MkDataDSU* unit) {
  if (!IsDocumentRoot()) return MkDataDSU::InsertChildInModelOrder(unit);
  if (!unit) return 0;
  unit->SetParent(this);
  AppendUnit(unit);
  return 1;
}

MkDataDSU* MkDataDZU::CloneUnit() {
  // The value goes in as a plain field: the constructor's SetDefinition would give the copy an
  // empty text of its own besides the copies of this container's children.
  MkOwner<MkDataDZU> copy = MkMake<MkDataDZU>();
  copy->m_kind = m_kind;
  copy->m_definition = m_definition;
  copy->m_rootDefinition = m_rootDefinition;
  if (m_children) copy->EnsureChildList();
  std::int32_t count = ChildCount();
  std::int32_t position = 0;
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) copy->InsertChildAt(++position, child->CloneUnit());
  return copy.release();
}

std::int32_t MkDataDZU::AddTopUnit(MkDataDSU* unit) {
  if (!unit) return 0;
  if (IsDocumentRoot()) {
    if (!m_rootDefinition || unit->GetDefinition() != m_rootDefinition) return 0;
    return InsertChildInModelOrder(unit);
  }

  MkEddData* lower = unit->GetDefinition();
  if (!m_definition || !lower) return 0;
  if (!m_definition->ChildOnPathTo(lower)) {
    MkEddData* named = m_definition->EnclosingNamedNode();
    auto* child = named ? vcast<MkEddData>(named->ChildOnPathTo(lower)) : nullptr;
    if (!child) return 0;
    m_definition = child == lower ? named : child;
  }

  // The units of the definitions between the container's and the unit's, made bare: neither
  // default attributes nor required members.
  MkDataDSU* current = unit;
  for (MkEddData* node = ParentNode(lower); node && node != m_definition; node = ParentNode(node)) {
    auto* wrapper = new MkDataDSU(MkUnitKind::kElement, node, nullptr);
    current->SetParent(wrapper);
    if (!wrapper->InsertChildInModelOrder(current)) wrapper->AppendUnit(current);
    current = wrapper;
  }
  current->SetParent(this);
  if (!InsertChildInModelOrder(current)) AppendUnit(current);
  return 1;
}

void MkDataDZU::FillRequiredChildren() {
  if (IsDocumentRoot()) {
    MkDataDSU* top = FindTopUnit();
    if (!top) {
      if (!m_rootDefinition) return;
      top = new MkDataDSU(MkUnitKind::kElement, m_rootDefinition, this);
      top->CreateDefaultAttributes();
      InsertChildInModelOrder(top);
    }
    top->FillRequiredChildren();
    return;
  }
  if (ChildCount() == 0) {
    MkEddInfo* model = m_definition ? m_definition->GetModel() : nullptr;
    MkEddData* topLevel = model ? model->GetTopNode() : nullptr;
    if (!topLevel) return;
    auto* unit = new MkDataDSU(MkUnitKind::kElement, topLevel, this);
    unit->CreateDefaultAttributes();
    unit->FillRequiredChildren();
    if (!InsertChildInModelOrder(unit)) AppendUnit(unit);
    return;
  }
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) child->FillRequiredChildren();
}

// ---- binding -----------------------------------------------------------------------------------

void MkDataDZU::BindDefinitions(MkEddMgr* manager) {
  std::unique_ptr<MkReadUnits> units = std::move(m_readUnits);
  if (!units || !units->IsCurrent()) {
    MkDataDSU::BindDefinitions(manager);
    return;
  }
  // The tree is as read: its units, children before parents, each bound on its own.
  PathLookups lookups(manager);
  const std::vector<MkData*>& read = units->Units();
  // Every node in the record is a unit (the class MkDataDSU installs).
  auto unit = [&](std::size_t i) { return static_cast<MkDataDSU*>(read[i]); };
  // Two steps ahead: the unit first, then (the unit being there) what it points to.
  constexpr std::size_t kAhead = 32;
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (i + 2 * kAhead < read.size()) __builtin_prefetch(read[i + 2 * kAhead]);
    if (i + kAhead < read.size()) unit(i + kAhead)->PrefetchForBinding();
    unit(i)->BindReadUnit(manager);
  }
  BindReadUnit(manager);
}

void MkDataDZU::BindOwnDefinition(MkEddMgr* manager) {
  if (!IsDocumentRoot()) {
    MkDataDSU::BindOwnDefinition(manager);
    return;
  }
  // A document root stands for the tree's root whatever path it was stored with.
  ClearPendingPath();
  m_rootDefinition = manager ? manager->GetRootNode() : nullptr;
}

void MkDataDZU::UnbindDefinitions() {
  if (!IsDocumentRoot()) {
    MkDataDSU::UnbindDefinitions();
    return;
  }
  if (!GetPendingPath().IsPresent() && m_definition) {
    MkIList* path = m_definition->PathFromRoot();
    PendingPathToSet().Take(path);
    MkIList::DeleteList(path);
    if (!GetPendingPath().IsPresent()) ClearPendingPath();
  }
  m_rootDefinition = nullptr;
  m_definition = nullptr;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) child->UnbindDefinitions();
}

// ---- what the container answers for its children -----------------------------------------------

bool MkDataDZU::IsPlainElement() {
  return CountElementChildren() != 0;
}

bool MkDataDZU::IsElementOf(MkEddData* definition) {
  return CountChildrenOf(definition) != 0;
}

MkEddData* MkDataDZU::DefinitionAfter(MkDataDSU* child) {
  return IsDocumentRoot() ? m_rootDefinition : MkDataDSU::DefinitionAfter(child);
}

MkDataDSU* MkDataDZU::MatchDefinition(MkEddData* definition) {
  return FindChildUnitFor(definition);
}

MkEddData* MkDataDZU::GetDefinition() {
  // A document root's own field stays null: the unit operations read it directly.
  VAREK_ASSERT(!IsDocumentRoot() || !m_definition);
  return IsDocumentRoot() ? m_rootDefinition : m_definition;
}

MkHandle* MkDataDZU::GetElementName() {
  return nullptr;
}

MkEddData* MkDataDZU::GetElementDefinition(std::int32_t argument) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p))
      if (MkEddData* definition = child->GetElementDefinition(argument)) return definition;
  return nullptr;
}

MkEddData* MkDataDZU::GetModelDefinition(std::int32_t flag) {
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p))
      if (MkEddData* definition = child->GetModelDefinition(flag)) return definition;
  return nullptr;
}

MkIList* MkDataDZU::IncludedDefinitions() {
  return IsDocumentRoot() ? nullptr : MkDataDSU::IncludedDefinitions();
}

MkIList* MkDataDZU::InsertableAfter(MkDataDSU* child) {
  return IsDocumentRoot() ? nullptr : MkDataDSU::InsertableAfter(child);
}

MkIList* MkDataDZU::InsertableBefore(MkDataDSU* child) {
  return IsDocumentRoot() ? nullptr : MkDataDSU::InsertableBefore(child);
}

void MkDataDZU::SetKind(std::int16_t kind) {
  if (IsContainerKind(kind)) m_kind = kind;
}

// ---- queries -----------------------------------------------------------------------------------

MkDataDSU* MkDataDZU::FindByPath(MkEddData* definition, MkIList* path) {
  // A document root's paths start at its top unit; the other containers hold no unit of their
  // own definition, so an empty path finds nothing.
  if (IsDocumentRoot()) {
    MkDataDSU* top = FindTopUnit();
    return top ? top->FindByPath(definition, path) : nullptr;
  }
  if (!path || path->Count() < 1) return nullptr;
  return MkDataDSU::FindByPath(definition, path);
}

MkDataDSU* MkDataDZU::LocateByPath(MkEddData*, MkIList*, std::int32_t) { return nullptr; }

std::int32_t MkDataDZU::GetElementId() {
  if (IsDocumentRoot()) return m_rootDefinition ? m_rootDefinition->GetElementId() : kMkUnset;
  return MkDataDSU::GetElementId();
}

MkDataDSU* MkDataDZU::FindTopUnit() {
  MkDataDSU* current = this;
  while (MkDataDSU* child = current->FindChildOfKind(MkUnitKind::kElement)) {
    MkEddData* definition = child->GetDefinition();
    if (definition && definition->IsNamed()) return child;
    current = child;  // an anonymous group: its first named element is the top
  }
  for (std::int16_t kind : {MkUnitKind::kIncludedElement, MkUnitKind::kFileRefItem, MkUnitKind::kRefItem,
                            MkUnitKind::kDataItem, MkUnitKind::kMarkerOn, MkUnitKind::kUnsupportedFile})
    if (MkDataDSU* child = FindChildOfKind(kind)) return child;
  return nullptr;
}

// ---- top-level changes -------------------------------------------------------------------------

void MkDataDZU::MarkJoined(MkDataDSU* unit) {
  MkDataDSU* kept = ChildContaining(unit);
  SetKind(MkUnitKind::kJoinedContainer);
  for (std::int32_t looks = ChildCount(); looks > 0; --looks) {
    MkDataDSU* first = ChildUnitAt(1);
    if (!first || first == kept || first->RemoveIfEmpty()) break;
  }
  for (std::int32_t p = ChildCount(); p >= 1; --p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child || child == kept || child->RemoveIfEmpty()) break;
  }
}

MkDataDZU* MkDataDZU::WrapInRoot() {
  if (IsDocumentRoot()) return this;
  auto* element = new MkDataDSU(MkUnitKind::kElement, m_definition, nullptr);
  // Taken off the list without change reports: the container is going.
  if (ChildCount() > 0) NoteChildrenChange();
  while (ChildCount() > 0) {
    auto* node = static_cast<MkData*>(m_children->RemoveFirst());
    auto* child = vcast<MkDataDSU>(node);
    if (!child) {
      if (node) node->DeleteTree(0);
      continue;
    }
    child->SetParent(element);
    if (!element->InsertChildInModelOrder(child)) element->AppendUnit(child);
  }
  // The new element's own empty text would stand beside the texts moved in.
  element->JoinAdjacentText();
  for (MkEddData* node = ParentNode(m_definition); node; node = ParentNode(node)) {
    auto* outer = new MkDataDSU(MkUnitKind::kElement, node, nullptr);
    element->SetParent(outer);
    if (!outer->InsertChildInModelOrder(element)) outer->AppendUnit(element);
    element = outer;
  }
  element->CreateDefaultAttributes();
  element->FillRequiredChildren();
  auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, element->GetDefinition());
  root->InsertChildInModelOrder(element);
  return root;
}
