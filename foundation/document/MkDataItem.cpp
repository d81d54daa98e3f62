/*
 * Implements the leaf of a document tree, which holds one text, reference, picture or marker as a
 * data object plus an item code telling how to treat it. SetupKind derives code and data from the
 * unit's kind; later the passes go to the data, some only for certain codes, while questions about
 * children or an own element get empty answers. For a file reference, ReferencedContent leads into
 * the tree behind it, where searches, checks and element questions go on. The item owns its data,
 * and data that deletes itself reports through ChildRemoved. Kind and code have to agree, because
 * some methods test one and some the other.
 */
#include "foundation/document/MkDataItem.h"

#include <utility>

#include "dtd/MkEddData.h"
#include "dtd/MkEddMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkRef.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vassert.h"
#include "kit/core/vcontainer.h"

VK_DEFINE_CLASS(MkDataItem, MkDataDSU)

// A parse makes millions of items and element units: both are to stay blocks of the pool's
// 112-byte class (the seldom used fields apart, the item's code in the unit's padding).
static_assert(sizeof(void*) != 8 || (sizeof(MkDataItem) <= 112 && sizeof(MkDataDSU) <= 112));

static MkClassIdRegistrar s_idDataItem{MkClassId::kDataItem, &MkMakeObject<MkDataItem>};

namespace {

// The interface floor registers the item view controller under this name.
constexpr const char* kItemViewClass = "MkDataItemVC";

bool DataItemIsElementKind(std::int16_t kind) {
  return kind == MkUnitKind::kElement || kind == MkUnitKind::kIncludedElement;
}

// A miss in a text search is told by the position, so it is set explicitly instead of relying on
// what a default result holds.
MkSearchResult NoHit() {
  MkSearchResult result;
  result.position = MkSearchResult::kNoPosition;
  return result;
}

}  // namespace

MkDataItem::MkDataItem(std::int16_t kind, MkDataDSU* parent, MkOwner<MkSharedData, MkEnd::DeleteSelf> data,
                       std::int32_t itemCode)
    : MkDataDSU(kind, nullptr, parent) {
  // The code must be unset before SetupKind runs: a picture or reference kind without data sets no
  // code there and keeps this one.
  m_itemCode = kMkUnset;
  m_data.reset();
  SetupKind(parent, std::move(data), itemCode);
}

// With no data given, a text item still gets an empty text and a marker gets its code; the other
// kinds stay without data and code.
MkDataItem::MkDataItem(std::int16_t kind, MkDataDSU* parent) : MkDataItem(kind, parent, nullptr, kMkUnset) {}

void MkDataItem::Init() {
  MkDataDSU::Init();
  m_itemCode = kMkUnset;
  m_data.reset();
}

void MkDataItem::Destroy() {
  // The views go with the item; each is off the list before it is deleted.
  while (m_clients && m_clients->Count() > 0) {
    // Entries count from 1. The loop takes the first one until the list is empty, so a view that
    // takes itself off the list meanwhile does no harm.
    MkItem* entry = m_clients->EntryAt(1);
    auto* client = entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr;
    m_clients->DestroyFirst();
    if (client) client->DeleteSelf();
  }
  m_clients.reset();
  VAREK_ASSERT(!m_data || m_data->GetOwner() == this);
  // Let go first (reset does): the data must not tell a half-destroyed item that it went.
  m_data.reset();
  MkDataDSU::Destroy();
}

void MkDataItem::DeleteTree(std::intptr_t arg) {
  // Released before it ends, so that the data is ended with its whole tree and the argument; left
  // in the field, Destroy would end it with the plain deletion of its owner type.
  if (m_data) m_data.release()->DeleteTree(arg);
  MkDataDSU::DeleteTree(arg);
}

std::int16_t MkDataItem::GetClassId() const {
  return MkClassId::kDataItem;
}

// ---- stored form -------------------------------------------------------------------------------

void MkDataItem::Write(MkStream& stream) {
  // Read takes the parts back in this same order: the unit, the code, the data object. A change
  // here needs the same change there.
  MkDataDSU::Write(stream);
  stream.WriteInt32(m_itemCode);
  stream.WriteObject(m_data.get());
}

void MkDataItem::Read(MkStream& stream) {
  // An item has no definition to bind, so it keeps no path either.
  ReadUnit(stream, false);
  m_itemCode = stream.ReadInt32();
  m_data.reset();
  MkBasicData* object = stream.ReadObject();
  auto* data = vcast<MkSharedData>(object);
  // An object of another class is dropped, and the item is left with its code but no data; the
  // methods here therefore test the data as well as the code.
  if (object && !data) object->DeleteSelf();
  m_data = MkAdopt(data);
  if (m_data) {
    // The owner is set without SetData, which would mark the item changed. Clearing the data's own
    // mark as well keeps a document just read from counting as changed.
    m_data->SetOwnerOnly(this);
    m_data->ClearChanged();
  }
}

// ---- the data ----------------------------------------------------------------------------------

MkSharedData* MkDataItem::GetData() {
  return m_data.get();
}

std::int32_t MkDataItem::GetItemCode() {
  return m_itemCode;
}

MkSharedData* MkDataItem::GetPictureData() {
  // The code decides, not the kind: data held under any other code is not given out as a picture.
  return m_itemCode == MkItemCode::kPicture ? m_data.get() : nullptr;
}

// Replaces code and data together and marks the item changed. The old data is let go, not deleted,
// so a caller that wants it gone has to end it, as MergeFrom does before it sets a new text. Null
// data is allowed and leaves the code set with nothing behind it.
void MkDataItem::SetData(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data) {
  m_itemCode = itemCode;
  // The data held before is the caller's again; given again, it stays.
  (void)m_data.release();
  if (data) data->SetOwnerOnly(this);
  m_data.reset(data.release());
  MarkChanged(kCmdChanged, nullptr);
}

void MkDataItem::SetPictureData(MkOwner<MkSharedData, MkEnd::DeleteSelf> data) {
  SetData(MkItemCode::kPicture, std::move(data));
}

// Takes no data: what is passed in ends with the parameter, and the item's code and data stay as
// they were.
void MkDataItem::SetKind2004Data(MkOwner<MkSharedData, MkEnd::DeleteSelf>) {}

void MkDataItem::SetRefData(std::int32_t itemCode, MkOwner<MkSharedData, MkEnd::DeleteSelf> data) {
  SetData(itemCode, std::move(data));
}

void MkDataItem::SetTextData(MkOwner<MkDataText, MkEnd::DeleteSelf> text) {
  SetData(MkItemCode::kText, std::move(text));
}

void MkDataItem::SetupKind(MkDataDSU* parent, MkOwner<MkSharedData, MkEnd::DeleteSelf> data,
                           std::int32_t itemCode) {
  // Data the kind refuses ends as this item's, whose ChildRemoved finds it is not its data.
  if (data) data->SetOwnerOnly(this);
  // Only m_kind is looked at, so it has to be set before this call; CloneUnit does so with
  // SetKind. For a reference the caller's code is kept, since one kind can stand for several
  // reference codes; the other kinds ignore itemCode.
  switch (m_kind) {
    case MkUnitKind::kFileRefItem:
    case MkUnitKind::kRefItem:
      if (data) SetRefData(itemCode, std::move(data));
      break;
    case MkUnitKind::kDataItem:
      if (data) SetKind2004Data(std::move(data));
      break;
    case MkUnitKind::kTextItem: {
      MkOwner<MkDataText, MkEnd::DeleteSelf> text;
      if (!data) {
        // The new text gets the key of the parent's definition, or 0 when there is no parent or
        // the parent has no definition, as with another item.
        MkEddData* definition = parent ? parent->GetDefinition() : nullptr;
        text = MkMake<MkDataText, MkEnd::DeleteSelf>(this, definition ? definition->GetKey() : 0);
      } else if (auto* given = vcast<MkDataText>(data.get())) {
        (void)data.release();
        // Data that is not a text leaves `text` null: the item then has the text code but no text,
        // which is why callers of FirstTextData test for null.
        text.reset(given);
      }
      SetTextData(std::move(text));
      break;
    }
    case MkUnitKind::kMarkerOn:
      m_itemCode = MkItemCode::kMarkerOn;
      break;
    case MkUnitKind::kUnsupportedFile:
      m_itemCode = MkItemCode::kUnsupportedFile;
      break;
    case MkUnitKind::kPicture:
      if (data) SetPictureData(std::move(data));
      break;
    case MkUnitKind::kMarkerOff:
      m_itemCode = MkItemCode::kMarkerOff;
      break;
    default:
      break;
  }
}

// Code and kind change together, as HasContent goes by the code and SetupKind by the kind. A
// marker already in the wanted state, or an item that is no marker, stays untouched.
void MkDataItem::SwitchMarkerState(std::int32_t on) {
  if (on != 0 && m_itemCode == MkItemCode::kMarkerOff) {
    m_itemCode = MkItemCode::kMarkerOn;
    SetKind(MkUnitKind::kMarkerOn);
  } else if (on == 0 && m_itemCode == MkItemCode::kMarkerOn) {
    m_itemCode = MkItemCode::kMarkerOff;
    SetKind(MkUnitKind::kMarkerOff);
  }
}

// Does nothing unless both items hold a text, so no characters are lost when the target is missing
// or is a reference.
void MkDataItem::MoveTextTailTo(MkDataItem* other, std::int32_t position) {
  MkDataText* text = FirstTextData();
  MkDataText* target = other ? other->FirstTextData() : nullptr;
  if (text && target) text->MoveTailTo(target, position);
}

std::int32_t MkDataItem::ReservedItem() {
  return 0;
}

// Called by data that is going away. The field is released, not reset, because a reset would
// delete the data a second time; a child other than the held one is ignored.
void MkDataItem::ChildRemoved(MkSharedData* child) {
  // The data is deleting itself.
  if (child && child == m_data.get()) (void)m_data.release();
}

// The content behind a file reference, or null. Data that names itself as principal has no
// separate content, and taking it as such could lead a search back to where it started.
MkDataDSU* MkDataItem::ReferencedContent() {
  if (m_kind != MkUnitKind::kFileRefItem || !m_data) return nullptr;
  MkBasicData* principal = m_data->GetPrincipal();
  return principal == m_data.get() ? nullptr : vcast<MkDataDSU>(principal);
}

// ---- passes and output -------------------------------------------------------------------------

void MkDataItem::WriteText(MkStream& stream) {
  if (m_data) m_data->WriteText(stream);
}

void MkDataItem::CheckBeforeGenerate(std::int32_t command, MkManager* doc) {
  // Only a file reference has something to check ahead of the output; SaveReferenced, by contrast,
  // goes to the data of any code.
  if (m_itemCode == MkItemCode::kFileRef && m_data) m_data->CheckBeforeGenerate(command, doc);
}

void MkDataItem::SaveReferenced(std::int32_t command, MkManager* doc) {
  if (m_data) m_data->SaveReferenced(command, doc);
}

void MkDataItem::ClearChanged() {
  if (m_data) m_data->ClearChanged();
  m_changes = 0;
}

std::intptr_t MkDataItem::TreeQuery() {
  return m_itemCode == MkItemCode::kFileRef && m_data ? m_data->TreeQuery() : 0;
}

void MkDataItem::Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  if (m_data) m_data->Generate(context, command, stream, doc);
  // In plain text output a text item that is not empty is followed by a line end: a text of length
  // 3 gets one CR LF, one of length 0 gets none.
  if (m_itemCode != MkItemCode::kText || command != MkOutputCode::kText) return;
  MkDataText* text = FirstTextData();
  if (text && text->GetLength() > 0) {
    stream.WriteChar('\r');
    stream.WriteChar('\n');
  }
}

void MkDataItem::DeleteClientsMatching(MkManager* id, std::intptr_t key) {
  if (m_data) m_data->DeleteClientsMatching(id, key);
  MkDataDSU::DeleteClientsMatching(id, key);
}

void MkDataItem::Delete(std::intptr_t arg) {
  if (m_data) m_data->Delete(arg);
  MkDataDSU::Delete(arg);
}

void MkDataItem::GenerateTeX(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc) {
  if (m_data) m_data->GenerateTeX(context, command, stream, doc);
}

void MkDataItem::TrimTextPass() {
  if (m_kind != MkUnitKind::kTextItem) return;
  MkDataDSU* parent = ParentUnit();
  // An item without a parent has no neighbours, so both of its ends count as outer ends and are
  // trimmed.
  TrimTextBetween(parent ? parent->PreviousUnit(this, 0, 0) : nullptr, parent ? parent->NextUnit(this, 0, 0) : nullptr);
}

void MkDataItem::TrimTextBetween(MkDataDSU* before, MkDataDSU* after) {
  if (m_kind != MkUnitKind::kTextItem) return;
  MkDataText* text = FirstTextData();
  if (!text) return;
  // An end is trimmed where the text meets an element or nothing. With an element before and a
  // marker after, atStart is true and atEnd false, so the record end before the marker stays,
  // being inside running text.
  bool atStart = !before || DataItemIsElementKind(before->GetKind());
  bool atEnd = !after || DataItemIsElementKind(after->GetKind());
  text->TrimRecordEnds(atStart, atEnd);
}

std::int32_t MkDataItem::RenameEntityReferences(MkHandle* oldName, MkHandle* newName) {
  // Answers 1 for a renamed reference and 0 otherwise. Items with the code kOtherRef are left out,
  // though FirstRefData counts them as references.
  if (m_itemCode != MkItemCode::kFileRef && m_itemCode != MkItemCode::kInternalRef) return 0;
  auto* reference = vcast<MkRef>(m_data.get());
  auto* name = reference ? vcast<MkHandle>(reference->GetEntityName()) : nullptr;
  if (!name || !name->Equals(oldName)) return 0;
  // The reference is given the new name; the old handle is not edited, because copies made by
  // CloneUnit share it.
  reference->SetEntityName(newName);
  return 1;
}

std::int32_t MkDataItem::ReplaceAllText(MkHandle* find, MkHandle* replacement, std::intptr_t third,
                                        std::intptr_t fourth) {
  if (m_itemCode == MkItemCode::kText) {
    MkDataText* text = FirstTextData();
    return text ? text->ReplaceAllHandles(find, replacement) : 0;
  }
  // Text behind a file reference is replaced only when `third` is not zero; otherwise the
  // referenced content stays as it is.
  if (m_itemCode == MkItemCode::kFileRef && third != 0)
    if (MkDataDSU* content = ReferencedContent())
      return content->ReplaceAllText(find, replacement, third, fourth);
  return 0;
}

void MkDataItem::ReturnTextPieces() {
  if (m_itemCode != MkItemCode::kText) return;
  // Only a compound text has pieces to return; a plain one is left alone.
  if (auto* compound = vcast<MkDataCompound>(m_data.get())) compound->ReturnAllPieces(nullptr);
}

// ---- the unit operations for a leaf ------------------------------------------------------------

MkDataDSU* MkDataItem::MergeFrom(MkDataDSU* other) {
  // Joins another item into this one and deletes it, so the caller must not use `other`
  // afterwards. Only when `other` is no item, or is this item, does it stay untouched.
  auto* item = vcast<MkDataItem>(other);
  if (!item || item == this) return this;
  ReturnTextPieces();
  item->ReturnTextPieces();
  MkDataText* text = FirstTextData();
  MkDataText* theirs = item->FirstTextData();
  if (text && theirs) {
    text->CopyTextFrom(theirs, false, true);
    // The text is still in the other item's field here; its deletion reaches ChildRemoved, which
    // empties the field, so deleting the item below does not end it twice.
    theirs->DeleteSelf();
  } else if (theirs) {
    // An item without a text of its own takes the other's over instead of losing it; what it
    // held instead (a reference) ends as a deletion ends it, never let go.
    if (m_data) m_data.release()->DeleteTree(0);
    (void)item->m_data.release();
    // The text was released from the other item first; otherwise that item's deletion would take
    // it along. SetTextData also turns the code into the text code, whatever this item held
    // before.
    SetTextData(MkAdopt<MkDataText, MkEnd::DeleteSelf>(theirs));
  }
  item->DeleteSelf();
  MarkChanged(kCmdChanged, nullptr);
  return this;
}

MkDataDSU* MkDataItem::FirstTextItem() {
  return FirstTextData() ? this : nullptr;
}

MkDataDSU* MkDataItem::LastTextItem() {
  return LastTextData() ? this : nullptr;
}

MkDataDSU* MkDataItem::CloneUnit() {
  // The copy is of the data alone: an item has no children or attributes to copy.
  VAREK_ASSERT(ChildSlots() == 0 && !OwnAttributes() && !m_sharedAttributes);
  // Without data the kind alone is enough: a marker gets its code from it, and a text item a new
  // empty text.
  if (!m_data) return new MkDataItem(m_kind, nullptr);
  // Made without the empty text the constructor would give a text item: the copy of the data
  // takes its place.
  MkOwner<MkDataItem> copy = MkMake<MkDataItem>();
  // SetupKind chooses by kind, so the kind comes first.
  copy->SetKind(m_kind);
  // A reference has no shared-data copy of its own (it would come back an empty object): it
  // is copied as a reference, sharing the entity name.
  auto* reference = vcast<MkRef>(m_data.get());
  MkOwner<MkSharedData, MkEnd::DeleteSelf> data(reference ? reference->CopyRef() : m_data->CloneShared());
  // A kind that takes no data ends the copy.
  copy->SetupKind(nullptr, std::move(data), m_itemCode);
  // SetData marked the copy changed while filling it; a fresh copy starts with no changes.
  copy->m_changes = 0;
  return copy.release();
}

void MkDataItem::JoinAdjacentText() {}

bool MkDataItem::HasContent() {
  return FirstItemContent() != 0;
}

void MkDataItem::BindDefinitions(MkEddMgr* manager) {
  BindOwnDefinition(manager);
}

void MkDataItem::BindOwnDefinition(MkEddMgr* manager) {
  // An item has no definition of its own, so binding only hands the DTD model to the data, as its
  // key. Without a manager the data keeps the key it has.
  if (m_data && manager) m_data->SetKey(reinterpret_cast<std::intptr_t>(manager->GetEddInfo()));
}

std::int32_t MkDataItem::CountContentItems() {
  // The item counts itself, even when blank; HasContent is the question that looks inside.
  return 1;
}

bool MkDataItem::HasContentItems() {
  return true;
}

MkDataDSU* MkDataItem::NewElementChildAtIndex(std::int32_t, MkEddData*, std::int32_t) {
  return nullptr;
}

MkDataDSU* MkDataItem::NewIncludedElementAtIndex(std::int32_t, MkEddData*, std::int32_t) {
  return nullptr;
}

MkVControl* MkDataItem::CreateViewController(std::intptr_t id, std::intptr_t key, vinstance* container,
                                             MkVControl* parent, MkVControl* owner) {
  // An owner has one view of the item per key: an existing one is answered again, whatever `id` is
  // passed, and only otherwise is a new one made.
  if (MkVControl* view = FindViewFor(owner, key)) return view;
  return MkMakeDataView(kItemViewClass, {id, key, this, vcast<vcontainer>(container), parent, owner});
}

bool MkDataItem::IsPlainElement() {
  // A file reference counts as the element its content holds, so a parent can treat an element
  // kept in another file like one of its own.
  MkDataDSU* content = ReferencedContent();
  return content && content->IsPlainElement();
}

bool MkDataItem::IsElementOf(MkEddData* definition) {
  MkDataDSU* content = ReferencedContent();
  return content && content->IsElementOf(definition);
}

// Searches the item from its start, despite the name, and answers a miss when there is no data.
// FindText is the same search.
MkSearchResult MkDataItem::NoPosition(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                      std::intptr_t fourth) {
  return m_data ? FindTextInItem(text, 0, intoReferences, tag, fourth) : NoHit();
}

MkSearchResult MkDataItem::FindText(MkHandle* text, std::int32_t intoReferences, std::intptr_t tag,
                                    std::intptr_t fourth) {
  return NoPosition(text, intoReferences, tag, fourth);
}

MkSearchResult MkDataItem::FindTextInItem(MkHandle* text, std::int32_t start, std::int32_t intoReferences,
                                          std::intptr_t tag, std::intptr_t fifth) {
  if (!m_data || start < 0) return NoHit();
  if (m_itemCode == MkItemCode::kText) {
    MkDataText* own = FirstTextData();
    std::int32_t position = own ? own->FindInText(text, start) : -1;
    if (position < 0) return NoHit();
    MkSearchResult hit;
    // The hit names the parent as the unit and this item apart, with the tag the caller passed in.
    hit.unit = ParentUnit();
    hit.item = this;
    hit.position = position;
    hit.tag = tag;
    return hit;
  }
  if (m_itemCode == MkItemCode::kFileRef && intoReferences != 0)
    if (MkDataDSU* content = ReferencedContent())
      return content->FindText(text, intoReferences, reinterpret_cast<std::intptr_t>(m_data.get()), fifth);
  // Reached by pictures, markers and other references, and by a file reference that is not to be
  // entered or has no content.
  return NoHit();
}

MkSearchResult MkDataItem::FindTextInItemAt(MkHandle* text, std::int32_t start, std::int32_t intoReferences,
                                            std::intptr_t tag, std::intptr_t fifth) {
  return FindTextInItem(text, start, intoReferences, tag, fifth);
}

void MkDataItem::FillRequiredChildren() {}

void MkDataItem::FillAndGroup() {}

MkEddData* MkDataItem::GetDefinition() {
  return nullptr;
}

MkHandle* MkDataItem::GetElementName() {
  return nullptr;
}

MkSearchResult MkDataItem::FindByIdValue(const MkHandle* value, std::intptr_t) {
  MkDataDSU* content = m_itemCode == MkItemCode::kFileRef ? ReferencedContent() : nullptr;
  // The tag passed in is replaced by this reference's data, so a hit tells through which reference
  // it was found; with nested references that is the innermost. The two checks below do the same.
  return content ? content->FindByIdValue(value, reinterpret_cast<std::intptr_t>(m_data.get())) : MkSearchResult{};
}

MkSearchResult MkDataItem::CheckIdrefsDeep(MkAttributeChecker* checker, std::intptr_t, MkHandle* reporter) {
  MkDataDSU* content = m_itemCode == MkItemCode::kFileRef ? ReferencedContent() : nullptr;
  return content ? content->CheckIdrefsDeep(checker, reinterpret_cast<std::intptr_t>(m_data.get()), reporter)
                 : MkSearchResult{};
}

MkSearchResult MkDataItem::CheckEntityAttributesDeep(MkAttributeChecker* checker, std::intptr_t,
                                                     MkHandle* reporter) {
  MkDataDSU* content = m_itemCode == MkItemCode::kFileRef ? ReferencedContent() : nullptr;
  return content
             ? content->CheckEntityAttributesDeep(checker, reinterpret_cast<std::intptr_t>(m_data.get()), reporter)
             : MkSearchResult{};
}

MkDataText* MkDataItem::FirstTextData() {
  // Null for any code but text, and also for a text code without a text. An item has at most one
  // text, so the last is the same as the first.
  return m_itemCode == MkItemCode::kText ? vcast<MkDataText>(m_data.get()) : nullptr;
}

MkDataText* MkDataItem::LastTextData() {
  return FirstTextData();
}

MkEddData* MkDataItem::GetElementDefinition(std::int32_t argument) {
  // Goes by the kind where the searches go by the code; ReferencedContent tests the kind in either
  // case, so both must say file reference for a search to enter.
  MkDataDSU* content = m_kind == MkUnitKind::kFileRefItem ? ReferencedContent() : nullptr;
  return content ? content->GetElementDefinition(argument) : nullptr;
}

MkEddData* MkDataItem::GetModelDefinition(std::int32_t flag) {
  MkDataDSU* content = m_kind == MkUnitKind::kFileRefItem ? ReferencedContent() : nullptr;
  return content ? content->GetModelDefinition(flag) : nullptr;
}

MkSharedData* MkDataItem::FirstRefData() {
  switch (m_itemCode) {
    case MkItemCode::kFileRef:
    case MkItemCode::kInternalRef:
    case MkItemCode::kOtherRef:
      return m_data.get();
    default:
      return nullptr;
  }
}

MkSharedData* MkDataItem::Kind2004Data() {
  return m_itemCode == MkItemCode::kData ? m_data.get() : nullptr;
}

bool MkDataItem::IsItem() {
  return true;
}

// Tells whether the item keeps its place from counting as empty: references, data and a marker
// that is on do, a text only when it is not blank. Codes not listed, such as a picture or a marker
// that is off, answer 0.
std::int32_t MkDataItem::FirstItemContent() {
  switch (m_itemCode) {
    case MkItemCode::kFileRef:
    case MkItemCode::kData:
    case MkItemCode::kInternalRef:
    case MkItemCode::kOtherRef:
    case MkItemCode::kMarkerOn:
      return 1;
    case MkItemCode::kText: {
      MkDataText* text = FirstTextData();
      return text && !text->IsBlank() ? 1 : 0;
    }
    default:
      return 0;
  }
}

void MkDataItem::UnbindDefinitions() {
  // Leaves the data and its key in place; only a reference has more to do.
  m_definition = nullptr;
  // Unbound, the item may outlive the model it was read with, and its declarations.
  if (auto* reference = vcast<MkRef>(m_data.get())) reference->HoldOwnName();
}
