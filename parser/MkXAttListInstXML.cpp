/*
 * Checks the attributes of an XML start tag in one of two ways, then looks for a link among them.
 * With the parse manager's document type flag set, the check of the base class runs; otherwise
 * CheckWithoutDTD prepares the unit and matches the specifications itself. MakeLinkEntity comes
 * last in both cases, because it reads the attribute instances of the unit.
 */
#include "parser/MkXAttListInstXML.h"

#include <string>
#include <string_view>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkLinkEntity.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "parser/MkParseMgrXML.h"

VK_DEFINE_CLASS(MkXAttListInstXML, MkXAttListInst)

void MkXAttListInstXML::DoXCheck() {
  // A context of another class gives null here and is treated like a document without a document
  // type.
  auto* manager = vcast<MkParseMgrXML>(GetContext());
  if (manager && manager->GetDocTypeFlag()) {
    MkXAttListInst::DoXCheck();
  } else {
    CheckWithoutDTD();
  }
  MakeLinkEntity();
}

void MkXAttListInstXML::CheckWithoutDTD() {
  if (!GetUnit()) return;
  HandSetToModel();
  GetUnit()->CreateParsedAttributes();
  MatchSpecifications(true);
}

void MkXAttListInstXML::MakeLinkEntity() {
  MkDataDSU* unit = GetUnit();
  MkList* instances = unit ? unit->ReadAttributes() : nullptr;
  MkAttributeMgr* attributes = GetAttributes();
  if (!instances || !attributes) return;
  // Every start tag asks this of each of its instances: the name is compared in place.
  static constexpr std::string_view kLinkName = kLinkAttributeName;
  for (std::int32_t i = 1, count = instances->Count(); i <= count; ++i) {
    auto* instance = vcast<MkAttInst>(instances->GetAt(i));
    MkAttDefinition* definition = instance ? attributes->AttributeByIndex(instance->GetIndex()) : nullptr;
    MkHandle* name = definition ? definition->GetName() : nullptr;
    const std::string* text = name ? name->GetText() : nullptr;
    // The comparison respects case: "xml-link" is passed over.
    if (!text || std::string_view(*text) != kLinkName) continue;
    // Left out of the tag, with nothing the DTD gives: the element links nowhere.
    if (!instance->GetValue() || !instance->GetValue()->GetText()) return;
    definition->SetDefaultKind(MkDefaultKind::kFixed);
    MkHandle* fallback = definition->GetDefaultValue();
    // A default that already has text stays. Otherwise the definition gets a clone, since the
    // instance keeps its own value.
    if ((!fallback || fallback->Length() == 0) && instance->GetValue())
      definition->SetDefaultValue(MkAdopt(instance->GetValue()->Clone()));
    MkEntityListMgr* entities = GetEntityListMgr();
    if (entities) entities->AddEntity(MkMake<MkLinkEntity>(unit, reinterpret_cast<std::intptr_t>(GetDefinitions())));
    return;
  }
}
