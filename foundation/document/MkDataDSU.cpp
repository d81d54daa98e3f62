// The data unit's own data: construction, kinds and definition, the stored form, binding to
// the DTD model, copying and the tree-wide passes.
#include "foundation/document/MkDataDSU.h"

#include <unordered_map>

#include "dtd/MkContentCodes.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkReadUnits.h"
#include "foundation/base/MkStream.h"
#include "foundation/document/MkAttInst.h"
#include "foundation/document/MkSharedAttList.h"
#include "foundation/ports/MkUnitKinds.h"

VK_DEFINE_CLASS(MkDataDSU, MkData)

static MkClassIdRegistrar s_idDataDSU{MkClassId::kDataDSU, &MkMakeObject<MkDataDSU>};
// The nodes below the document stratum tell units by this class.
static const bool s_unitClassInstalled = (MkReadUnits::SetUnitClass(MkDataDSU::ClassRecord()), true);

MkDataDSU::MkDataDSU(std::int16_t kind, MkEddData* definition, MkData* parent) : MkData(parent, nullptr) {
  ClearAttributes();
  m_definition = nullptr;
  SetKind(kind);
  SetDefinition(definition);
}

void MkDataDSU::Init() {
  MkData::Init();
  ClearAttributes();
  m_seldom.reset();
  m_kind = 0;
  m_definition = nullptr;
}

namespace {

// The tokens of the watched units, by address: a unit's end looks its own up only while any
// unit is watched. Never destroyed: units may end after the program's statics.
std::unordered_map<const MkDataDSU*, MkLifeToken>& DSUWatchedUnits() {
  static auto* units = new std::unordered_map<const MkDataDSU*, MkLifeToken>();
  return *units;
}

}  // namespace

MkLifeWatch MkDataDSU::Watch() const { return DSUWatchedUnits()[this].Watch(); }

void MkDataDSU::Destroy() {
  if (auto& watched = DSUWatchedUnits(); !watched.empty()) {
    if (auto found = watched.find(this); found != watched.end()) {
      found->second.End();
      watched.erase(found);
    }
  }
  ClearAttributes();
  m_seldom.reset();
  MkData::Destroy();
}

std::int16_t MkDataDSU::GetClassId() const {
  return MkClassId::kDataDSU;
}

MkBasicData* MkDataDSU::Clone() {
  return CloneUnit();
}

// ---- kinds and definition ---------------------------------------------------------------------

std::int16_t MkDataDSU::GetKind() {
  return m_kind;
}

void MkDataDSU::SetKind(std::int16_t kind) {
  m_kind = kind;
}

MkEddData* MkDataDSU::GetDefinition() {
  return m_definition;
}

MkList* MkDataDSU::GetAttributes() {
  if (m_sharedAttributes) {
    MkList* own = BorrowedAttributes();
    for (std::int32_t p = 1, n = own->Count(); p <= n; ++p) OwnAttributeAt(p);
    MkSharedAttList::LetGo(m_sharedAttributes);
    m_sharedAttributes = nullptr;
  }
  return OwnAttributes();
}

MkList* MkDataDSU::BorrowedAttributes() {
  if (!OwnAttributes() && m_sharedAttributes) SetOwnAttributes(m_sharedAttributes->Borrow());
  return OwnAttributes();
}

MkAttInst* MkDataDSU::OwnAttributeAt(std::int32_t position) {
  MkList* list = OwnAttributes();
  auto* value = vcast<MkAttInst>(list->GetAt(position));
  if (!value || !value->IsShared()) return value;
  MkAttInst* own = MkAttInst::SharingValue(value->GetIndex(), value->GetValue(), value->GetState());
  list->RemoveAt(position);
  list->InsertAtIndex(position, own);
  return own;
}

MkList* MkDataDSU::SharedAttributes() const { return m_sharedAttributes ? m_sharedAttributes->List() : nullptr; }

void MkDataDSU::ClearAttributes() {
  // The borrowed values are the shared list's: out before the unit's list deletes its own.
  if (MkList* own = OwnAttributes(); own && m_sharedAttributes)
    for (std::int32_t p = own->Count(); p >= 1; --p)
      if (auto* value = vcast<MkAttInst>(own->GetAt(p)); value && value->IsShared()) own->RemoveAt(p);
  SetOwnAttributes(nullptr);
  MkSharedAttList::LetGo(m_sharedAttributes);
  m_sharedAttributes = nullptr;
}

void MkDataDSU::SetAttributes(MkOwner<MkList, MkEnd::WithObjects> attributes) {
  ClearAttributes();
  SetOwnAttributes(std::move(attributes));
}

void MkDataDSU::SetOwnAttributes(MkOwner<MkList, MkEnd::WithObjects> attributes) {
  if (attributes && !m_seldom) m_seldom = std::make_unique<Seldom>();
  if (!m_seldom) return;
  m_seldom->attributes = std::move(attributes);
  LetSeldomGoWhenEmpty();
}

namespace {
const MkStoredPath& NoPath() {
  // Never destroyed: units may end after the program's statics.
  static const auto* none = new MkStoredPath();
  return *none;
}
}  // namespace

const MkStoredPath& MkDataDSU::GetPendingPath() const { return m_seldom ? m_seldom->pendingPath : NoPath(); }

MkStoredPath& MkDataDSU::PendingPathToSet() {
  if (!m_seldom) m_seldom = std::make_unique<Seldom>();
  return m_seldom->pendingPath;
}

void MkDataDSU::ClearPendingPath() {
  if (!m_seldom) return;
  m_seldom->pendingPath.Clear();
  LetSeldomGoWhenEmpty();
}

void MkDataDSU::LetSeldomGoWhenEmpty() {
  if (m_seldom && !m_seldom->attributes && !m_seldom->pendingPath.IsPresent()) m_seldom.reset();
}

void MkDataDSU::SetDefinition(MkEddData* definition) {
  m_definition = definition;
  if (!definition) return;
  if (definition->AllowsText() && !HasContentItems()) AppendEmptyText();
  if (definition->GetContentType() == MkContentType::kEmpty && !FindItemChild()) AppendNewItem2017();
  if (definition->ChildCount() > 0) EnsureChildList();
}

bool MkDataDSU::IsPlainElement() {
  return m_kind == MkUnitKind::kElement;
}

bool MkDataDSU::IsElementOf(MkEddData* definition) {
  return definition && m_definition == definition &&
         (m_kind == MkUnitKind::kElement || m_kind == MkUnitKind::kIncludedElement);
}

MkDataDSU* MkDataDSU::MatchDefinition(MkEddData* definition) {
  return IsElementOf(definition) ? this : nullptr;
}

MkEddData* MkDataDSU::GetElementDefinition(std::int32_t) {
  return m_kind == MkUnitKind::kElement || m_kind == MkUnitKind::kIncludedElement ? m_definition : nullptr;
}

MkEddData* MkDataDSU::GetModelDefinition(std::int32_t flag) {
  if (m_kind == MkUnitKind::kElement) return m_definition;
  if (m_kind == MkUnitKind::kIncludedElement && flag == 0) return m_definition;
  return nullptr;
}

bool MkDataDSU::IsItem() {
  return false;
}

bool MkDataDSU::MatchesKind(const std::int16_t* kinds) {
  for (const std::int16_t* entry = kinds; entry && *entry != MkUnitKind::kEndOfList; ++entry) {
    if (*entry == MkUnitKind::kAnyKind || *entry == m_kind) return true;
    if (*entry == MkUnitKind::kAnyElement &&
        (m_kind == MkUnitKind::kElement || m_kind == MkUnitKind::kIncludedElement))
      return true;
  }
  return false;
}

void MkDataDSU::Reserved(std::intptr_t) {}

// ---- the tree ----------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::ParentUnit() {
  return vcast<MkDataDSU>(GetParent());
}

MkDataDSU* MkDataDSU::ChildUnitAt(std::int32_t position) {
  return vcast<MkDataDSU>(ChildAt(position));
}

void MkDataDSU::EnsureChildList() {
  if (m_children) return;
  m_children = MkMake<MkListExt>();
}

void MkDataDSU::RemoveChild(MkData* child) {
  MkData::RemoveChild(child);
  MarkChanged(kCmdChanged, nullptr);
}

// ---- stored form -------------------------------------------------------------------------------

void MkDataDSU::Write(MkStream& stream) {
  MkData::Write(stream);
  stream.WriteInt16(m_kind);
  // A unit that could not be bound keeps the path it was read with, so that saving it again
  // loses nothing: written as no path it would come back as a unit of the root element.
  if (m_definition) {
    MkIList* path = m_definition->PathFromRoot();
    std::int32_t steps = path ? path->Count() : 0;
    stream.WriteInt16(static_cast<std::int16_t>(steps));
    for (std::int32_t i = 1; i <= steps; ++i) stream.WriteInt16(static_cast<std::int16_t>(path->NumberAt(i)));
    MkIList::DeleteList(path);
  } else {
    const MkStoredPath& pending = GetPendingPath();
    std::int32_t steps = pending.Count();
    stream.WriteInt16(static_cast<std::int16_t>(steps));
    for (std::int32_t i = 0; i < steps; ++i) stream.WriteInt16(pending.Steps()[i]);
  }

  MkList* attributes = ReadAttributes();
  std::int32_t count = attributes ? attributes->Count() : 0;
  stream.WriteInt16(static_cast<std::int16_t>(count));
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(vcast<MkBasicData>(attributes->GetAt(p)));
}

void MkDataDSU::Read(MkStream& stream) {
  ReadUnit(stream, true);
}

void MkDataDSU::ReadUnit(MkStream& stream, bool keepPath) {
  // A unit that keeps its path is bound to a definition, and binding goes on to its unit
  // children; an item (the one that keeps none) is bound alone.
  ReadNode(stream, keepPath);
  m_kind = stream.ReadInt16();
  m_definition = nullptr;

  ClearPendingPath();
  std::int16_t steps = stream.ReadInt16();
  if (keepPath) {
    std::int16_t* path = PendingPathToSet().Make(steps);
    for (std::int16_t i = 0; i < steps; ++i) path[i] = stream.ReadInt16();
  } else {
    for (std::int16_t i = 0; i < steps; ++i) stream.ReadInt16();
  }

  ClearAttributes();
  std::int16_t count = stream.ReadInt16();
  if (count == 0) return;
  SetOwnAttributes(MkMake<MkList, MkEnd::WithObjects>());
  MkList* own = OwnAttributes();
  for (std::int16_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    // Anything but an attribute value here is dropped; its place stays, empty.
    if (object && !vcast<MkAttInst>(object)) {
      MkDropObject(object);
      object = nullptr;
    }
    own->Append(object);
  }
}

// ---- binding -----------------------------------------------------------------------------------

void MkDataDSU::BindDefinitions(MkEddMgr* manager) {
  BindOwnDefinition(manager);
  BindChildren(manager);
}

void MkDataDSU::BindReadUnit(MkEddMgr* manager) {
  std::size_t before = ChildSlots();
  BindOwnDefinition(manager);
  if (ChildSlots() != before) BindChildren(manager);
}

void MkDataDSU::BindChildren(MkEddMgr* manager) {
  for (std::size_t i = 0; i < ChildSlots(); ++i) {
    PrefetchChild(i + 1);
    if (MkDataDSU* child = vcast<MkDataDSU>(ChildAtIndex(i))) child->BindDefinitions(manager);
  }
}

void MkDataDSU::BindOwnDefinition(MkEddMgr* manager) {
  if (!m_definition) {
    MkEddData* definition =
        manager ? manager->NodeAtSteps(GetPendingPath().Steps(), GetPendingPath().Count()) : nullptr;
    // A path that no longer fits the model leaves the unit without definition; it keeps the
    // path, so a model that fits again (or a save) still has it.
    if (definition) {
      SetDefinition(definition);
      ClearPendingPath();
    }
  }
}

void MkDataDSU::UnbindDefinitions() {
  if (!GetPendingPath().IsPresent() && m_definition) {
    MkIList* path = m_definition->PathFromRoot();
    PendingPathToSet().Take(path);
    MkIList::DeleteList(path);
    LetSeldomGoWhenEmpty();
  }
  m_definition = nullptr;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) child->UnbindDefinitions();
}

// ---- copying -----------------------------------------------------------------------------------

MkDataDSU* MkDataDSU::CloneUnit() {
  // The copy takes the definition as a plain field: SetDefinition would give it an empty text
  // or a marker of its own besides the copies of this unit's children.
  MkOwner<MkDataDSU> copy = MkMake<MkDataDSU>();
  copy->m_kind = m_kind;
  copy->m_madeHere = m_madeHere;
  copy->m_definition = m_definition;
  if (m_children) copy->EnsureChildList();
  if (m_sharedAttributes) {
    MkSharedAttList::TakeUse(m_sharedAttributes);
    copy->m_sharedAttributes = m_sharedAttributes;
  }
  if (MkList* own = OwnAttributes()) {
    auto list = MkMake<MkList, MkEnd::WithObjects>();
    std::int32_t count = own->Count();
    for (std::int32_t p = 1; p <= count; ++p) {
      auto* value = vcast<MkAttInst>(own->GetAt(p));
      list->Append(value ? value->Clone() : nullptr);
    }
    copy->SetAttributes(std::move(list));
  }
  std::int32_t count = ChildCount();
  std::int32_t position = 0;
  for (std::int32_t p = 1; p <= count; ++p) {
    MkDataDSU* child = ChildUnitAt(p);
    if (!child) continue;
    copy->InsertChildAt(++position, child->CloneUnit());
  }
  copy->JoinAdjacentText();
  return copy.release();
}

// ---- passes ------------------------------------------------------------------------------------

void MkDataDSU::CheckBeforeGenerate(std::int32_t command, MkManager* doc) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkData* child = ChildAt(p)) child->CheckBeforeGenerate(command, doc);
}

void MkDataDSU::SaveReferenced(std::int32_t command, MkManager* doc) {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkData* child = ChildAt(p)) child->SaveReferenced(command, doc);
}

std::intptr_t MkDataDSU::TreeQuery() {
  std::intptr_t answer = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkData* child = ChildAt(p)) answer = child->TreeQuery();
  return answer;
}

void MkDataDSU::ReturnAllTextPieces() {
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) child->ReturnTextPieces();
}

void MkDataDSU::ReturnTextPieces() {}

void MkDataDSU::TrimTextPass() {
  // Each child is given its neighbours: asked for by the child, each would search the list for
  // it, and a wide element would cost the square of its children.
  for (std::int32_t p = ChildCount(); p >= 1; --p)
    if (MkDataDSU* child = ChildUnitAt(p)) child->TrimTextBetween(ChildUnitAt(p - 1), ChildUnitAt(p + 1));
}

void MkDataDSU::TrimTextBetween(MkDataDSU*, MkDataDSU*) { TrimTextPass(); }

std::int32_t MkDataDSU::RenameEntityReferences(MkHandle* oldName, MkHandle* newName) {
  std::int32_t renamed = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p)) renamed += child->RenameEntityReferences(oldName, newName);
  return renamed;
}

std::int32_t MkDataDSU::ReplaceAllText(MkHandle* find, MkHandle* replacement, std::intptr_t third,
                                       std::intptr_t fourth) {
  std::int32_t replaced = 0;
  std::int32_t count = ChildCount();
  for (std::int32_t p = 1; p <= count; ++p)
    if (MkDataDSU* child = ChildUnitAt(p))
      replaced += child->ReplaceAllText(find, replacement, third, fourth);
  return replaced;
}
