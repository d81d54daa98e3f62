// Every class of the stored id table that exists is built by the factory for its id, so a
// stored object of it never misaligns the stream.
#include <gtest/gtest.h>

#include <memory>

#include "dtd/MkAttInst.h"
#include "dtd/MkDecl.h"
#include "dtd/MkEddData.h"
#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "dtd/MkEntity.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkVersion.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkRef.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/tree/MkTree.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDelimitersSGML.h"
#include "syntax/MkDelimitersXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkReservedWords.h"
#include "syntax/MkSGMLDelimiter.h"
#include "syntax/MkSGMLFeatures.h"
#include "syntax/MkSGMLKeyword.h"
#include "syntax/MkSyntaxElementSet.h"

// Walks a table of stored ids, asks the factory for an object of each id, and compares the
// object's class record with the one listed. The comparison is for the exact record, so an object
// of a base or derived class fails even where a kind-of test would pass. Each object must also
// come back already initialised, with no Init call by the caller. The objects are held by
// unique_ptr and freed at the end of each pass.
TEST(MkClassIdTable, EveryExistingClassIsBuiltForItsId) {
  struct Case {
    std::int16_t id;
    const vclass* record;
  };
  // The mapping is not one to one: 151 and 154 both build MkDocSyntaxSGML, and 185 and 186 both
  // build MkHandle. An object's class therefore doesn't tell which of the two ids it was built
  // for.
  const Case cases[] = {
      {110, MkAttInst::ClassRecord()},        {146, MkDataCompound::ClassRecord()},
      {165, MkEntity::ClassRecord()},         {210, MkRef::ClassRecord()},
      {224, MkSHRef::ClassRecord()},         {142, MkDataDSU::ClassRecord()},
      {145, MkDataItem::ClassRecord()},
      {120, MkBasicData::ClassRecord()},      {127, MkCharVerify::ClassRecord()},
      {140, MkData::ClassRecord()},           {148, MkDecl::ClassRecord()},
      {149, MkDelimiters::ClassRecord()},     {151, MkDocSyntaxSGML::ClassRecord()},
      {152, MkExceptionSet::ClassRecord()},   {154, MkDocSyntaxSGML::ClassRecord()},
      {155, MkDocSyntaxXML::ClassRecord()},   {156, MkDelimitersSGML::ClassRecord()},
      {157, MkDelimitersXML::ClassRecord()},  {160, MkEddData::ClassRecord()},
      {163, MkElement::ClassRecord()},        {164, MkElementSet::ClassRecord()},
      {185, MkHandle::ClassRecord()},         {186, MkHandle::ClassRecord()},
      {205, MkQuantitySet::ClassRecord()},    {211, MkReservedWords::ClassRecord()},
      {215, MkSGMLDelimiter::ClassRecord()},  {216, MkSGMLFeatures::ClassRecord()},
      {217, MkSGMLKeyword::ClassRecord()},    {218, MkSharedData::ClassRecord()},
      {231, MkSyntaxElementSet::ClassRecord()}, {242, MkTree::ClassRecord()},
      {250, MkVersion::ClassRecord()},
  };
  for (const Case& c : cases) {
    std::unique_ptr<MkBasicData> object(MkCreateObjectById(c.id));
    // A null result ends the whole test, because the next lines use the object; a wrong record or
    // a missing initialisation is reported with its id and the loop goes on.
    ASSERT_NE(object, nullptr) << c.id;
    EXPECT_EQ(object->GetClassInfo(), c.record) << c.id;
    EXPECT_TRUE(object->IsInitialised()) << c.id;
  }
}
