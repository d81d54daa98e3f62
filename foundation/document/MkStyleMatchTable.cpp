/*
 * Keeps the element-to-style pairs of a document and carries them between the stream, the dialog's
 * assignments and lookups by element id. Each pair is filed in the list under its element id,
 * which lookups, removals and the check for duplicates rely on. Attach supplies the two lists that
 * Rebuild needs to turn ids into positions, and Apply turns the current choice back into a pair.
 */
#include "foundation/document/MkStyleMatchTable.h"

#include <utility>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkStyleMatchTable, MkMmiData)

static MkClassIdRegistrar s_idStyleMatchTable{MkClassId::kStyleMatchTable, &MkMakeObject<MkStyleMatchTable>};

void MkStyleMatchTable::Init() {
  MkMmiData::Init();
  m_pairs.reset();
  m_orientation = 0;
}

void MkStyleMatchTable::Destroy() {
  // The token ends first, so a watcher sees the table as gone before its pairs are freed.
  m_life.End();
  m_pairs.reset();
  MkMmiData::Destroy();
}

std::int16_t MkStyleMatchTable::GetClassId() const { return MkClassId::kStyleMatchTable; }

void MkStyleMatchTable::Read(MkStream& stream) {
  MkMmiData::Read(stream);
  m_orientation = static_cast<std::uint8_t>(stream.ReadByteValue());
  const std::int32_t count = stream.ReadInt32();
  m_pairs.reset();
  // A table without pairs keeps a null list, not an empty one, so the other methods test for it.
  if (count == 0) return;
  m_pairs = MkMake<MkIList, MkEnd::WithObjects>();
  for (std::int32_t i = 0; i < count; ++i) {
    // The owner deletes an object that is skipped below, whether it is no pair or a second one for
    // its element; release hands a good one to the list.
    MkOwner<MkBasicData, MkEnd::DeleteTree> object(stream.ReadObject());
    auto* pair = dynamic_cast<MkPairInt*>(object.get());
    if (!pair || m_pairs->HasNumber(pair->GetFirst())) continue;
    m_pairs->AppendNumberObject(pair->GetFirst(), object.release());
  }
}

void MkStyleMatchTable::Write(MkStream& stream) {
  MkMmiData::Write(stream);
  stream.WriteByte(m_orientation);
  const std::int32_t count = m_pairs ? m_pairs->Count() : 0;
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(dynamic_cast<MkBasicData*>(m_pairs->ObjectAt(p)));
}

void MkStyleMatchTable::Apply() {
  MkItem* element = CurrentItem();
  MkItem* style = CurrentValue();
  if (!element || !style) {
    MkBeep();
    return;
  }
  if (style->GetNumber() == kNoStyle)
    RemovePair(element->GetNumber());
  else
    SetPair(element->GetNumber(), style->GetNumber());
}

void MkStyleMatchTable::Rebuild() {
  if (!m_pairs) {
    m_pairs = MkMake<MkIList, MkEnd::WithObjects>();
    return;
  }
  MkIList* elements = FirstList();
  MkIList* styles = SecondList();
  // The current position is set again after the loop, so a rebuild leaves the selection where it
  // was.
  const std::int32_t current = CurrentPosition();
  for (std::int32_t p = 1; p <= m_pairs->Count(); ++p) {
    auto* pair = dynamic_cast<MkPairInt*>(m_pairs->ObjectAt(p));
    const std::int32_t position = pair && elements ? elements->PositionOfNumber(pair->GetFirst()) : 0;
    // A pair whose element is not in the list is passed over but stays in the table.
    if (position <= 0) continue;
    const std::int32_t value = styles ? styles->PositionOfNumber(pair->GetSecond()) : 0;
    // A pair whose style is missing shows as unassigned; DropPairsOfDeletedStyles is what removes
    // it.
    Assign(position, value > 0 ? value : kUnassigned);
  }
  SetCurrent(current);
}

std::int32_t MkStyleMatchTable::DropPairsOfDeletedStyles() {
  MkIList* styles = SecondList();
  if (!m_pairs || !styles) return 1;
  std::int32_t answer = 1;
  // Going backwards, a removal does not shift the pairs still to be visited.
  for (std::int32_t p = m_pairs->Count(); p >= 1; --p) {
    if (p > m_pairs->Count()) continue;  // a client took pairs meanwhile
    auto* pair = dynamic_cast<MkPairInt*>(m_pairs->ObjectAt(p));
    if (!pair || styles->HasNumber(pair->GetSecond())) continue;
    // The id is read first because RemovePair deletes the pair. The clients hear of it last, when
    // the pair is gone and the element selected.
    const std::int32_t element = pair->GetFirst();
    RemovePair(element);
    SelectByNumber(element);
    MachineToClients(nullptr, kCmdPairDropped);
    answer = 0;
  }
  return answer;
}

std::int32_t MkStyleMatchTable::StyleFor(std::int32_t elementId) {
  auto* pair = m_pairs ? dynamic_cast<MkPairInt*>(m_pairs->ObjectForNumber(elementId)) : nullptr;
  return pair ? pair->GetSecond() : kNoStyle;
}

void MkStyleMatchTable::SetOrientationFlag(std::uint8_t flag) {
  if (flag == m_orientation) return;
  m_orientation = flag;
  MarkChanged(kCmdChanged, nullptr);
}

void MkStyleMatchTable::SetPair(std::int32_t elementId, std::int32_t styleId) {
  if (!m_pairs) m_pairs = MkMake<MkIList, MkEnd::WithObjects>();
  if (auto* pair = dynamic_cast<MkPairInt*>(m_pairs->ObjectForNumber(elementId))) {
    // The same style again is no change, so the document is not marked.
    if (pair->GetSecond() == styleId) return;
    pair->SetSecond(styleId);
  } else {
    m_pairs->AppendNumberObject(elementId, new MkPairInt(elementId, styleId));
  }
  MarkChanged(kCmdChanged, nullptr);
}

void MkStyleMatchTable::SetPairs(MkOwner<MkIList, MkEnd::WithObjects> pairs) {
  m_pairs = std::move(pairs);
}

void MkStyleMatchTable::Attach(MkIList* elements, MkIList* styles) {
  SetLists(elements, styles);
  // Rebuild assigns only elements that have a pair, so assignments left from earlier lists must be
  // reset first.
  ResetAssignments();
  Rebuild();
}

void MkStyleMatchTable::RemovePair(std::int32_t elementId) {
  const std::int32_t position = m_pairs ? m_pairs->PositionOfNumber(elementId) : 0;
  if (position <= 0) return;
  vinstance* pair = m_pairs->ObjectAt(position);
  // The entry leaves the list before its object is deleted, so the list never holds a dead pair.
  m_pairs->DestroyEntryAt(position);
  delete pair;
  MarkChanged(kCmdChanged, nullptr);
}
