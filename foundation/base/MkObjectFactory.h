// The factory of the object stream: a new, initialised, empty object for a stored class id.
// Classes enter their ids from their own .cpp with MkClassIdRegistrar.
#pragma once

#include <cstdint>
#include <new>

class MkBasicData;

// Makes a new object and Inits it; null when allocation fails.
using MkObjectMaker = MkBasicData* (*)();

// A new empty object of the class that `id` names, Init already run; null for an id that
// builds nothing (9999, negative ids, ids no class entered). The caller owns the object.
MkBasicData* MkCreateObjectById(std::int16_t id);

// True when MkCreateObjectById builds an object for `id`.
bool MkBuildsClassId(std::int16_t id);

// Enters `maker` for `id`. An id already entered keeps its first maker and the answer is
// false; 9999 and negative ids are refused.
bool MkRegisterClassId(std::int16_t id, MkObjectMaker maker);

// The usual maker: default construction, then Init.
template <class C>
MkBasicData* MkMakeObject() {
  C* object = new (std::nothrow) C();
  if (!object) return nullptr;
  object->Init();
  return object;
}

// At namespace scope in a class's .cpp:
//   static MkClassIdRegistrar s_id{kMkIdFoo, &MkMakeObject<MkFoo>};
struct MkClassIdRegistrar {
  MkClassIdRegistrar(std::int16_t id, MkObjectMaker maker) { MkRegisterClassId(id, maker); }
};
