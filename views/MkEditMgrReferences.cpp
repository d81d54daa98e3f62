// The edit manager's references: file and shorthand references inserted at the position, put
// back by an undo, pasted from the clipboard store; the two-key character shortcut; the parse
// request a file reference's view reads its file with.
#include <memory>
#include <string>
#include <utility>

#include "app/MkExportMgr.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkUnitKinds.h"
#include "views/MkEditCommand.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

namespace {

// The kind a new reference is set up with; its meaning is the reference classes'.
constexpr std::int32_t kEditMgrRefNewKind = 101;
// The inserts that go into a text at its caret when the unit takes text.
constexpr std::int32_t kEditMgrRefPasteAtCaret = 1972;
// The parse request's modes: into a text, before a definition, beside units of it.
constexpr std::int32_t kEditMgrRefModeText = 800;
constexpr std::int32_t kEditMgrRefModeDefinition = 801;
constexpr std::int32_t kEditMgrRefModeBeside = 802;

bool EditMgrRefGoesAtCaret(std::int32_t command) {
  return command == MkEditCmd::kFrRefInsert || command == kEditMgrRefPasteAtCaret ||
         command == MkEditCmd::kShorthandInsert1944 || command == MkEditCmd::kShorthandInsert;
}

bool EditMgrRefAllowsText(MkDataDSU* unit) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  return definition && definition->AllowsText() != 0;
}

bool EditMgrRefIsNamed(MkDataDSU* unit) {
  MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
  return definition && definition->IsNamed() != 0;
}

// The length of the reference's entity name; 0 for none.
std::int32_t EditMgrRefNameLength(MkSharedData* reference) {
  auto* ref = vcast<MkRef>(reference);
  return ref ? ref->GetNameLength() : 0;
}

}  // namespace

MkEddInfo* MkEditMgrVCtrl::DTDModel() const {
  if (auto* definitions = vcast<MkEddMgr>(GetOwner()))
    if (MkEddInfo* model = definitions->GetEddInfo()) return model;
  return m_documentData ? m_documentData->GetDTDModel() : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::InsertFileReference(std::int32_t command, MkHandle* text) {
  MkBasicData* name = EntityNameFor(text);
  if (!name) return nullptr;
  auto* model = DTDModel();
  return InsertReferenceItem(command, MkItemCode::kFileRef,
                             new MkFileRef(name, kEditMgrRefNewKind, nullptr, reinterpret_cast<std::intptr_t>(model)));
}

MkDataDSU* MkEditMgrVCtrl::InsertShorthandReference(std::int32_t command, MkHandle* text) {
  MkBasicData* name = EntityNameFor(text);
  if (!name) return nullptr;
  auto* model = DTDModel();
  return InsertReferenceItem(command, MkItemCode::kInternalRef,
                             new MkSHRef(name, kEditMgrRefNewKind, nullptr, reinterpret_cast<std::intptr_t>(model)));
}

MkBasicData* MkEditMgrVCtrl::EntityNameFor(MkHandle* text) {
  if (!text || !text->GetText()) return nullptr;
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  MkEntityListMgr* entities = document ? document->GetEntityListMgr() : nullptr;
  // A reference shares its entity's own name, which lives as long as the entity.
  MkEntity* entity = entities ? entities->Find(text, MkEntity::kKindGeneral) : nullptr;
  return entity ? entity->GetName() : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::InsertReferenceItem(std::int32_t command, std::int32_t itemCode, MkSharedData* reference) {
  MkOwner<MkSharedData, MkEnd::DeleteSelf> held(reference);
  MkDataDSU* unit = m_currentUnit;
  if (!unit || !held) return nullptr;
  MkEditCommand* record = m_pendingRecord.get();

  // Into the text at the caret; only a text that holds the caret has one.
  MkDataDSU* textItem = nullptr;
  if (auto* text = vcast<MkDataText>(FocusModel())) textItem = vcast<MkDataDSU>(text->GetOwner());
  if (EditMgrRefAllowsText(unit) && EditMgrRefGoesAtCaret(command) && textItem && FocusTextLength() >= 0 &&
      unit->IndexOfChild(textItem) != 0) {
    const std::int32_t inSegment = FocusCaret(1);
    const std::int32_t whole = FocusCaret(0);
    const std::int32_t nameLength = EditMgrRefNameLength(held.get());
    MkSharedData* ref = held.get();
    unit->SplitTextInsertRef(itemCode, held.release(), textItem, inSegment);
    if (record) {
      record->SetInsertedRef(ref);
      record->SetItemCode(itemCode);
      // Undo re-selects the record's position and deletes the reference there: the position is
      // the reference's item, not the text it split.
      auto* item = vcast<MkDataDSU>(ref->GetOwner());
      record->SetPosition(unit, item ? item : textItem, item ? -1 : inSegment, m_currentFileRef);
    }
    // Behind the reference's "&name;".
    PostMachine(MkEditCmd::kPlaceCaret, MkMake<MkMachineData>(whole + nameLength + 2));
    return SetCurrent(unit) ? unit : nullptr;
  }

  // Otherwise before (after) the branch of the current unit, up to a named element or a group
  // of two or more elements.
  MkDataDSU* at = unit;
  auto* parent = vcast<MkDataDSU>(at->GetParent());
  while (parent && !EditMgrRefIsNamed(parent) && parent->CountElementChildren() <= 1) {
    at = parent;
    parent = vcast<MkDataDSU>(at->GetParent());
  }
  if (!parent) return nullptr;
  std::int32_t index = parent->IndexOfChild(at);
  if (index == 0) return nullptr;
  if (command == MkEditCmd::kFrRefInsertAfter || command == MkEditCmd::kReinsertReferenceAfter) ++index;
  MkSharedData* ref = held.get();
  parent->InsertRefItemAt(itemCode, held.release(), index);
  auto* item = vcast<MkDataDSU>(ref->GetOwner());
  if (!item) return nullptr;
  if (record) {
    record->SetInsertedRef(ref);
    record->SetItemCode(itemCode);
    record->SetPosition(parent, item, -1, m_currentFileRef);
  }
  return SetCurrentAt(parent, item, -1, m_currentFileRef) ? item : nullptr;
}

MkDataDSU* MkEditMgrVCtrl::ReinsertReference(MkEditCommand* record, std::int32_t command) {
  MkSharedData* kept = record ? record->GetKeptRef() : nullptr;
  if (!kept) {
    DiscardPendingRecord();
    return nullptr;
  }
  const std::int32_t code = record->GetItemCode() == MkEditCommand::kItemCodeUnset
                                ? (vcast<MkFileRef>(kept) ? MkItemCode::kFileRef : MkItemCode::kInternalRef)
                                : record->GetItemCode();
  const std::int32_t as = record->GetCommandId() == MkEditCmd::kNoCommand ? command : record->GetCommandId();
  // Taken out of a text (which its neighbour joined): back into it where it stood.
  MkDataDSU* unit = m_currentUnit;
  MkDataDSU* textItem = record->GetPosItem();
  if (unit && textItem && textItem->GetKind() == MkUnitKind::kTextItem && record->GetPosOffset() >= 0 &&
      unit->IndexOfChild(textItem) != 0) {
    MkSharedData* reference = record->TakeKeptRef();
    unit->SplitTextInsertRef(code, reference, textItem, record->GetPosOffset());
    auto* item = vcast<MkDataDSU>(reference->GetOwner());
    if (!item) return nullptr;
    if (MkEditCommand* made = m_pendingRecord.get()) {
      made->SetInsertedRef(reference);
      made->SetItemCode(code);
      made->SetPosition(unit, item, -1, m_currentFileRef);
    }
    SelectViewCurrent(unit);
    return SetCurrentAt(unit, item, -1, m_currentFileRef) ? item : nullptr;
  }
  MkSharedData* reference = record->TakeKeptRef();
  return InsertReferenceItem(as, code, reference);
}

MkDataDSU* MkEditMgrVCtrl::PasteReference() {
  MkExportMgr* store = MkExportMgr::Instance();
  return PasteReferenceCopy(store ? store->GetClipRefCopyFor(DTDModel()).release() : nullptr);
}

MkDataDSU* MkEditMgrVCtrl::PasteReferenceCopy(MkSharedData* copy) {
  if (!copy) {
    DiscardPendingRecord();
    return nullptr;
  }
  const std::int32_t code = vcast<MkSHRef>(copy) ? MkItemCode::kInternalRef : MkItemCode::kFileRef;
  return InsertReferenceItem(kEditMgrRefPasteAtCaret, code, copy);
}

// ---- the two-key shortcut -----------------------------------------------------------------------

std::int32_t MkEditMgrVCtrl::StartEntityKey(std::uint8_t key) {
  if (key == 0) {
    m_entityFirstKey = 0;
    return 1;
  }
  if (MkEntityListMgr::CharToKeyCode(static_cast<char>(key)) == 0) return 0;
  m_entityFirstKey = key;
  m_entityKeyState = kEntityKeyHeld;
  return 1;
}

std::int32_t MkEditMgrVCtrl::AdvanceEntityKey() {
  switch (m_entityKeyState) {
    case kEntityKeyIdle:
    case kEntityKeyHeld:
      if (m_entityFirstKey == 0) return 0;
      m_entityKeyState = kEntityKeyDone;
      return 1;
    case kEntityKeyDone:
      m_entityKeyState = kEntityKeyIdle;
      m_entityFirstKey = 0;
      return 1;
    default:
      return 1;
  }
}

std::int32_t MkEditMgrVCtrl::CompleteEntityKey(std::uint8_t key) {
  MkDocumentServices* document = MkDocumentServices::Of(GetId());
  MkEntityListMgr* entities = document ? document->GetEntityListMgr() : nullptr;
  if (!entities) return 0;
  entities->SetTarget(this);
  MkHandle* name = entities->CharEntityForKeys(static_cast<char>(m_entityFirstKey), static_cast<char>(key));
  const std::string* text = name ? name->GetText() : nullptr;
  if (!text) return 0;
  Machine(MkEditCmd::kShorthandInsert, MkMake<MkMachineData>(std::make_unique<std::string>(*text)));
  if (m_entityKeyState == kEntityKeyHeld) {
    m_entityKeyState = kEntityKeyIdle;
    m_entityFirstKey = 0;
  }
  return 1;
}

// ---- the parse request --------------------------------------------------------------------------

MkOwner<MkPParseData> MkEditMgrVCtrl::MakeParseRequest(MkDataDSU* unit) {
  auto* parent = unit ? vcast<MkDataDSU>(unit->GetParent()) : nullptr;
  if (!parent) return nullptr;
  MkEddData* parentDefinition = parent->GetDefinition();
  MkEddInfo* definitions = parentDefinition ? parentDefinition->GetModel() : DTDModel();
  // Nothing reads the request's entity value.
  constexpr std::int32_t entityValue = 0;
  if (EditMgrRefAllowsText(parent))
    return MkMake<MkPParseData>(definitions, parentDefinition, entityValue, kEditMgrRefModeText, 0);
  MkEddData* next = parent->DefinitionAfter(unit);
  const std::int32_t mode =
      next && parent->FindChildUnitFor(next) ? kEditMgrRefModeBeside : kEditMgrRefModeDefinition;
  return MkMake<MkPParseData>(definitions, next, entityValue, mode, 0);
}

MkOwner<MkPParseData> MkEditMgrVCtrl::MakeParseRequestForItem() {
  return MakeParseRequest(m_currentItem);
}
