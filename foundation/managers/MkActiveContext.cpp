/*
 * Keeps the definition, unit and position that a document's windows share. The other setters work
 * out what they were not given and end in Set, which stores the three values before it tells the
 * clients, so a client that reads the context while handling the message sees the new place.
 */
#include "foundation/managers/MkActiveContext.h"

#include "dtd/MkEditMgrServices.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"

VK_DEFINE_CLASS(MkActiveContext, MkSharedData)

void MkActiveContext::Init() {
  MkSharedData::Init();
  m_definition = nullptr;
  m_unit = nullptr;
  m_position = 0;
  m_setOnce = false;
}

void MkActiveContext::SetDefinitionOnce(MkEddData* definition, MkVControl* except) {
  if (m_setOnce) return;
  // Set before the clients are told, so a nested call from one of them returns at once.
  m_setOnce = true;
  Set(definition, nullptr, 0, except);
}

void MkActiveContext::Reannounce() {
  SetDefinition(m_definition, nullptr);
}

void MkActiveContext::SetFromUnit(MkDataDSU* unit, std::int32_t position, MkVControl* except) {
  MkEddData* definition = nullptr;
  if (unit) {
    definition = unit->GetDefinition();
    if (!definition)
      if (auto* parent = vcast<MkDataDSU>(unit->GetParent())) definition = parent->GetDefinition();
  }
  Set(definition, unit, position, except);
}

void MkActiveContext::SetUnit(MkDataDSU* unit, MkVControl* except) {
  SetFromUnit(unit, 0, except);
}

void MkActiveContext::SetDefinition(MkEddData* definition, MkVControl* except) {
  MkDataDSU* unit = nullptr;
  if (auto* editor = dynamic_cast<MkEditMgrServices*>(ClientForKind(kEditMgrKind)))
    unit = editor->FindUnitForDefinition(definition);
  Set(definition, unit, 0, except);
}

void MkActiveContext::Set(MkEddData* definition, MkDataDSU* unit, std::int32_t position, MkVControl* except) {
  // A stored unit at position 3 is silent when set to 3 again and told when set to 4. Without a
  // stored unit even equal values are told.
  if (m_unit && unit == m_unit && definition == m_definition && position == m_position) return;
  m_definition = definition;
  m_unit = unit;
  m_position = position;
  MachineToClients(except, kCmdChanged);
}
