#include "foundation/base/MkObjectFactory.h"

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkData.h"
#include "foundation/base/MkSharedData.h"
#include "kit/core/vsentinel.h"

namespace {

constexpr int kIdCount = 32768;

// Indexed by id. Zero-initialised before any registrar runs, so classes may enter their ids
// from static registrars in any translation unit and in any order.
MkObjectMaker s_makers[kIdCount];

bool InTable(std::int16_t id) { return id >= 0 && id != kMkNone; }

}  // namespace

MkBasicData* MkCreateObjectById(std::int16_t id) {
  if (!InTable(id)) return nullptr;
  MkObjectMaker maker = s_makers[id];
  return maker ? maker() : nullptr;
}

bool MkBuildsClassId(std::int16_t id) { return InTable(id) && s_makers[id] != nullptr; }

bool MkRegisterClassId(std::int16_t id, MkObjectMaker maker) {
  if (!InTable(id) || !maker || s_makers[id]) return false;
  s_makers[id] = maker;
  return true;
}

// The root data classes enter their ids here; every other class does so from its own .cpp.
static MkClassIdRegistrar s_idBasicData{MkClassId::kBasicData, &MkMakeObject<MkBasicData>};
static MkClassIdRegistrar s_idData{MkClassId::kData, &MkMakeObject<MkData>};
static MkClassIdRegistrar s_idSharedData{MkClassId::kSharedData, &MkMakeObject<MkSharedData>};
