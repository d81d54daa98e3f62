// Command data and the read events: fields, clones, and that the object
// field is never the data's.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMDEditContext.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/files/MkParseCompEvnt.h"
#include "foundation/files/MkStartReadEvnt.h"
#include "tests/foundation/base/MkListTestSupport.h"

namespace {

// Checks what command data and its event classes hold, what their clones own, and that the class
// registry can make them by name. Objects passed in are only referred to, while the text is owned
// and copied by a clone. The clone tests therefore delete the original before reading the copy, so
// that a shared text would show.
TEST(MkMachineDataTest, NumberAloneLeavesTheOtherFieldsClear) {
  MkMachineData data(static_cast<std::int32_t>(3005));
  EXPECT_EQ(data.GetNumber(), 3005);
  EXPECT_EQ(data.GetName(), nullptr);
  EXPECT_EQ(data.GetFlag(), 0);
  EXPECT_EQ(data.GetObject(), nullptr);
  EXPECT_EQ(data.GetClassId(), 9999);
  EXPECT_TRUE(data.IsKindOf(MkItem::ClassRecord()));
  std::unique_ptr<MkHandle> text(data.NewTextHandle());
  ASSERT_NE(text, nullptr);
}

TEST(MkMachineDataTest, DeletingTheDataLeavesItsObjectAlive) {
  int deaths = 0;
  Counted model(&deaths);
  // The cast picks the constructor that takes an object. `model` lives on the stack, so data that
  // deleted its object would raise the count and free memory that was never allocated.
  delete new MkMachineData(static_cast<vinstance*>(&model));
  delete new MkMachineData(std::make_unique<std::string>("x"), 1, &model);
  EXPECT_EQ(deaths, 0);
}

TEST(MkMachineDataTest, CloneCopiesTheText) {
  Counted object;
  auto* data = new MkMachineData(std::make_unique<std::string>("chosen"), 7, static_cast<std::uint8_t>('q'), &object);
  std::unique_ptr<MkMachineData> copy(data->Clone());
  delete data;
  ASSERT_NE(copy->GetName(), nullptr);
  EXPECT_EQ(*copy->GetName(), "chosen");
  EXPECT_EQ(copy->GetNumber(), 7);
  EXPECT_EQ(copy->GetFlag(), 'q');
  // The object is the same one as before: a clone copies the text but only the pointer to the
  // object.
  EXPECT_EQ(copy->GetObject(), &object);
  std::unique_ptr<MkHandle> text(copy->NewTextHandle());
  EXPECT_EQ(text->CompareText("chosen"), 0);
}

TEST(MkMachineDataTest, ParseCompletionCloneOutlivesTheOriginal) {
  Counted controller, reference, object;
  auto* event = new MkParseCompEvnt(std::make_unique<std::string>("t"), 1509, 2, &object, &controller, &reference);
  std::unique_ptr<MkParseCompEvnt> copy(event->Clone());
  delete event;
  EXPECT_EQ(copy->GetFirstValue(), &controller);
  EXPECT_EQ(copy->GetSecondValue(), &reference);
  EXPECT_EQ(*copy->GetName(), "t");
  EXPECT_EQ(copy->GetNumber(), 1509);
  EXPECT_EQ(copy->GetFlag(), 2);
  EXPECT_EQ(copy->GetObject(), &object);
  // The short form has no text, so Clone also has to cope with a null name and leave it null.
  MkParseCompEvnt plain(&controller, &reference);
  std::unique_ptr<MkParseCompEvnt> plainCopy(plain.Clone());
  EXPECT_EQ(plainCopy->GetName(), nullptr);
  EXPECT_EQ(plainCopy->GetFirstValue(), &controller);
}

TEST(MkMachineDataTest, ReadRequestAndEditContextWords) {
  Counted controller, reference, request;
  MkStartReadEvnt two(&controller, &reference);
  EXPECT_EQ(two.GetFirstValue(), &controller);
  EXPECT_EQ(two.GetSecondValue(), &reference);
  EXPECT_EQ(two.GetThirdValue(), nullptr);
  MkStartReadEvnt three(&controller, &reference, &request);
  EXPECT_EQ(three.GetThirdValue(), &request);
  EXPECT_TRUE(three.IsKindOf(MkMachineData::ClassRecord()));

  MkMDEditContext context(4, 17, 30);
  EXPECT_EQ(context.GetNumberValue(), 4);
  // The context's first number is stored as the data's own number, so both getters give 4, while
  // 17 and 30 are the first and second values.
  EXPECT_EQ(context.GetNumber(), 4);
  EXPECT_EQ(context.GetFirstValue(), 17);
  EXPECT_EQ(context.GetSecondValue(), 30);
}

TEST(MkMachineDataTest, RegisteredByName) {
  for (const char* name : {"MkItem", "MkMachineData", "MkStartReadEvnt", "MkParseCompEvnt", "MkMDEditContext",
                           "MkList", "MkListExt", "MkIList", "MkIListExt", "MkBasicData", "MkSharedData",
                           "MkData"}) {
    const vclass* record = vclassRegistry::Find(name);
    ASSERT_NE(record, nullptr) << name;
    // Create builds an object from the class record alone, without arguments, and the caller owns
    // it. The record is checked first, so an unregistered name stops the test with that name
    // shown.
    vinstance* made = vclassRegistry::Create(record);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_TRUE(made->IsInitialised());
    delete made;
  }
}

}  // namespace
