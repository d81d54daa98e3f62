// The factory by class id: which ids build which class, and classes entering ids of their own.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkVersion.h"

namespace {

// Takes ownership of the raw pointer from the factory. A null result gives an empty pointer, which
// the tests compare with nullptr.
std::unique_ptr<MkBasicData> Make(std::int16_t id) {
  return std::unique_ptr<MkBasicData>(MkCreateObjectById(id));
}

}  // namespace

TEST(MkObjectFactory, IdsThatBuildNothing) {
  // The values include both ends of the 16-bit range, and asking about an id must agree with
  // trying to build it.
  for (std::int16_t id : {9999, 0, -1, -32768, 300, 233, 201, 32767}) {
    EXPECT_EQ(Make(id), nullptr) << id;
    EXPECT_FALSE(MkBuildsClassId(id)) << id;
  }
}

TEST(MkObjectFactory, IdsAndTheClassesTheyBuild) {
  struct Case {
    std::int16_t id;
    const vclass* record;
  };
  const Case cases[] = {
      {120, MkBasicData::ClassRecord()}, {140, MkData::ClassRecord()},
      {185, MkHandle::ClassRecord()},    {186, MkHandle::ClassRecord()},
      {190, MkBasicData::ClassRecord()},  // the pair is not registered
      {218, MkSharedData::ClassRecord()}, {250, MkVersion::ClassRecord()},
  };
  for (const Case& c : cases) {
    auto object = Make(c.id);
    ASSERT_NE(object, nullptr) << c.id;
    // Comparing the records checks the exact class, where IsKindOf would also accept a derived
    // one.
    EXPECT_EQ(object->GetClassInfo(), c.record) << c.id;
    // The factory hands out objects that are already initialised, and doing so does not count as a
    // change.
    EXPECT_TRUE(object->IsInitialised()) << c.id;
    EXPECT_EQ(object->GetChangeCount(), 0) << c.id;
    EXPECT_TRUE(MkBuildsClassId(c.id)) << c.id;
  }
}

TEST(MkObjectFactory, BuiltObjectsHoldTheirDefaults) {
  for (std::int16_t id : {185, 186}) {
    auto object = Make(id);
    auto* handle = vcast<MkHandle>(object.get());
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(handle->GetText(), nullptr);
    EXPECT_EQ(handle->Length(), 0);
    // Both ids build a handle that reports 186, so the 185 it was asked for cannot be read back
    // from the object.
    EXPECT_EQ(handle->GetClassId(), 186);
  }
  auto version = Make(250);
  EXPECT_EQ(vcast<MkVersion>(version.get())->GetValue(), 777);
  auto pair = Make(190);
  // The pair's class record is that of MkBasicData and cannot identify it, so its id is checked
  // before the static_cast.
  ASSERT_EQ(pair->GetClassId(), 190);
  EXPECT_TRUE(static_cast<MkPairInt*>(pair.get())->Equals(0, 0));
  auto data = Make(140);
  EXPECT_EQ(vcast<MkData>(data.get())->ChildCount(), 0);
  EXPECT_EQ(vcast<MkData>(data.get())->GetParent(), nullptr);
}

namespace {

// Counts the maker's calls, which shows when it runs and not only what it returns.
int s_made = 0;
MkBasicData* MakeCountedHandle() {
  ++s_made;
  return MkMakeObject<MkHandle>();
}
MkBasicData* MakeOther() { return MkMakeObject<MkVersion>(); }

}  // namespace

TEST(MkObjectFactory, ClassesEnterTheirOwnIds) {
  constexpr std::int16_t kId = 31000;
  ASSERT_FALSE(MkBuildsClassId(kId));
  EXPECT_TRUE(MkRegisterClassId(kId, &MakeCountedHandle));
  EXPECT_TRUE(MkBuildsClassId(kId));
  // The first maker stays.
  EXPECT_FALSE(MkRegisterClassId(kId, &MakeOther));
  // An id the factory already builds cannot be taken over by another maker either.
  EXPECT_FALSE(MkRegisterClassId(186, &MakeOther));
  auto object = Make(kId);
  // Exactly one call: entering the id and asking about it do not run the maker, only building
  // does.
  EXPECT_EQ(s_made, 1);
  EXPECT_NE(vcast<MkHandle>(object.get()), nullptr);
  // Ids that mean "none" can never be entered.
  EXPECT_FALSE(MkRegisterClassId(9999, &MakeOther));
  EXPECT_FALSE(MkRegisterClassId(-5, &MakeOther));
  // The id is free, so the refusal comes from the null maker.
  EXPECT_FALSE(MkRegisterClassId(31001, nullptr));
  EXPECT_EQ(Make(9999), nullptr);
}
