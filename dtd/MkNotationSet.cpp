/*
 * Keeps notations in an owning list in the order they were added and stores them as a count
 * followed by the objects. Add is the one way into the list, for Read too, and the searches walk
 * from position 1 so that the first match wins. Init must run before anything else, because it
 * makes the list that Add and Count use unchecked.
 */
#include "dtd/MkNotationSet.h"

#include <string>

#include "dtd/MkNotation.h"
#include "dtd/MkStoredCount.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"

VK_DEFINE_CLASS(MkNotationSet, MkSharedData)

static MkClassIdRegistrar s_idNotationSet{MkClassId::kNotationSet, &MkMakeObject<MkNotationSet>};

void MkNotationSet::Init() {
  MkSharedData::Init();
  m_notations = MkMake<MkList, MkEnd::WithObjects>();
}

void MkNotationSet::Destroy() {
  m_notations.reset();
  MkSharedData::Destroy();
}

std::int16_t MkNotationSet::GetClassId() const {
  return MkClassId::kNotationSet;
}

void MkNotationSet::Read(MkStream& stream) {
  MkSharedData::Read(stream);
  // A stored notation is at least the null object.
  std::int32_t count = MkReadStoredCount(stream, 4, "MkNotationSet::Read", "notation");
  for (std::int32_t i = 0; i < count; ++i) {
    MkBasicData* object = stream.ReadObject();
    // An object that is no notation is dropped without ending the loop, so the following ones are
    // still read: three stored objects with one of another class add two notations.
    if (auto* notation = vcast<MkNotation>(object)) {
      Add(notation);
    } else {
      MkDropObject(object);
    }
  }
}

void MkNotationSet::Write(MkStream& stream) {
  MkSharedData::Write(stream);
  std::int32_t count = Count();
  stream.WriteInt32(count);
  for (std::int32_t p = 1; p <= count; ++p) stream.WriteObject(GetAt(p));
}

void MkNotationSet::Add(MkNotation* notation) {
  // Null is kept out, which lets the searches and NameList use each entry from 1 to Count without
  // a check.
  if (notation) m_notations->Append(notation);
}

MkNotation* MkNotationSet::FindByNumber(std::uint16_t number) {
  for (std::int32_t p = 1, n = Count(); p <= n; ++p)
    if (MkNotation* notation = GetAt(p); notation->GetNumber() == number) return notation;
  return nullptr;
}

MkNotation* MkNotationSet::GetAt(std::int32_t position) {
  // The cast relies on Add accepting nothing but notations.
  return static_cast<MkNotation*>(m_notations->GetAt(position));
}

MkNotation* MkNotationSet::FindByName(const MkHandle* name) {
  if (!name) return nullptr;
  for (std::int32_t p = 1, n = Count(); p <= n; ++p)
    if (MkNotation* notation = GetAt(p); notation->NameEquals(name)) return notation;
  return nullptr;
}

std::int32_t MkNotationSet::Count() {
  return m_notations->Count();
}

MkIList* MkNotationSet::NameList() {
  MkOwner<MkIList> names = MkMake<MkIList>();
  names->AppendName(std::make_unique<std::string>(kNoNotation));
  for (std::int32_t p = 1, n = Count(); p <= n; ++p) {
    // Unnamed notations and repeated names are left out: gif, tiff, gif gives None, gif, tiff. A
    // row in this list is therefore no position in the set, and FindByName is the way back to a
    // notation.
    const MkHandle* name = GetAt(p)->GetName();
    if (!name || !name->GetText()) continue;
    if (!names->HasName(*name->GetText())) names->AppendName(std::make_unique<std::string>(*name->GetText()));
  }
  return names.release();
}
