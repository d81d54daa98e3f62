// The DTD's element set: root element id, elements by content type and the display groups
// of inclusions and exclusions.
#include "dtd/MkExceptionSet.h"

#include <new>
#include <string>

#include "dtd/MkContentCodes.h"
#include "dtd/MkElement.h"
#include "foundation/MkClassIds.h"
#include "foundation/MkHandle.h"
#include "foundation/MkIList.h"
#include "foundation/MkList.h"
#include "foundation/MkObjectFactory.h"
#include "foundation/MkStream.h"

// The set's own constructor runs Init.
static MkBasicData* MakeExceptionSet() { return new (std::nothrow) MkExceptionSet(); }
static MkClassIdRegistrar s_idExceptionSet{MkClassId::kExceptionSet, &MakeExceptionSet};

MkExceptionSet::MkExceptionSet() { Init(); }

void MkExceptionSet::Init() {
  MkElementSet::Init();
  m_rootId = 777;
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

MkElement* MkExceptionSet::BuildIncludesGroup(MkEddData*) { return nullptr; }

MkElement* MkExceptionSet::BuildExcludesGroup(MkEddData*) { return nullptr; }
