// The current place of one document's windows: an element definition, a data unit and a position
// inside it. The element-definition manager owns it and shares it with the edit manager (client
// kind 16), the attribute manager and the walker; whoever moves it tells the others 1150.
#pragma once

#include <cstdint>

#include "dtd/MkCurrentPosition.h"
#include "foundation/base/MkSharedData.h"

class MkDataDSU;
class MkEddData;

// Not persistent: a context is never written, and one is made per document window.
class MkActiveContext : public MkSharedData, public MkCurrentPosition {
  VK_DECLARE_CLASS(MkActiveContext)
 public:
  // Told to every client but the one that moved the context.
  static constexpr std::int32_t kCmdChanged = 1150;
  // The client that answers the unit of a definition: the edit manager.
  static constexpr std::int32_t kEditMgrKind = 16;

  MkActiveContext() = default;
  void Init() override;

  virtual std::int32_t GetPosition() const { return m_position; }
  virtual MkDataDSU* GetUnit() const { return m_unit; }
  virtual MkEddData* GetDefinition() const { return m_definition; }
  // The first call only, even when its definition was null: Set (definition, no unit, 0).
  virtual void SetDefinitionOnce(MkEddData* definition, MkVControl* except);
  // The current definition again, to every client.
  virtual void Reannounce();
  // The unit's definition, or its parent's when it has none (none without a unit).
  virtual void SetFromUnit(MkDataDSU* unit, std::int32_t position, MkVControl* except);
  virtual void SetUnit(MkDataDSU* unit, MkVControl* except);
  // The unit is the one the edit manager gives for the definition; none without an edit manager.
  virtual void SetDefinition(MkEddData* definition, MkVControl* except);
  // Nothing when a unit is stored and all three are the stored ones; else stores them and tells
  // every client but `except` 1150, in registration order.
  virtual void Set(MkEddData* definition, MkDataDSU* unit, std::int32_t position, MkVControl* except);

  MkDataDSU* GetCurrentUnit() override { return m_unit; }
  MkEddData* GetCurrentDefinition() override { return m_definition; }

 private:
  MkEddData* m_definition = nullptr;
  MkDataDSU* m_unit = nullptr;
  std::int32_t m_position = 0;
  bool m_setOnce = false;
};
