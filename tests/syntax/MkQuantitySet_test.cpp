// Quantity sets (defaults from number list 1204, explicit pairs, stored form, refused indexes,
// sets without limits) and the feature sets of both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkSGMLFeatures.h"
#include "syntax/MkSyntaxClassIds.h"
#include "syntax/MkXMLFeatures.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

// The reference quantity set, in index order ATTCNT ... TAGLVL.
constexpr std::int32_t kReference[MkQuantitySet::kCount] = {40, 960, 960, 16, 16, 16, 32, 96,
                                                            16, 240, 8,   2,   240, 960, 24};

// Follows quantity sets and feature sets from their defaults through changes to stored bytes and
// back. A quantity set takes its defaults from the resource tree that is current when it is made,
// so the fixture puts the program's resources in place first. Changes go in through SetQuantity or
// SetFeature; the result is then read by index or written to a memory stream and compared as hex.
// ReadBack and QuantitySetWritten handle a whole object with its tag and class id, while a direct
// call of Write gives the body alone. The feature tests work without the fixture.
class QuantitySet : public ::testing::Test {
 protected:
  syntaxtest::ProgramResources resources;
};

// The caller owns the result. An object of another class comes back as null, so the tests assert
// the pointer before they use it.
std::unique_ptr<MkQuantitySet> ReadBack(const std::string& bytes) {
  MemoryStream in(bytes);
  return std::unique_ptr<MkQuantitySet>(vcast<MkQuantitySet>(in.ReadObject()));
}

// The bytes begin with the tag 33 (21 00 00 00) and the class id 205 (CD 00); the body with the
// count and the pairs comes after them.
std::string QuantitySetWritten(MkBasicData* object) {
  MemoryStream out;
  out.WriteObject(object);
  return out.Bytes();
}

TEST_F(QuantitySet, ANewSetHasTheReferenceValuesAndStoresNoPair) {
  MkQuantitySet set(nullptr);
  for (int i = 0; i < MkQuantitySet::kCount; ++i) {
    EXPECT_EQ(set.GetQuantity(i), kReference[i]) << MkQuantitySet::NameOf(i);
    // The flag tells a default from a value set explicitly, and it decides what is stored.
    EXPECT_EQ(set.GetSetFlag(i), 0);
  }
  MemoryStream out;
  // Write is called on the set itself, so no tag or class id comes first: the four bytes are the
  // pair count 0.
  set.Write(out);
  EXPECT_EQ(Hex(out.Bytes()), "00 00 00 00");
}

TEST_F(QuantitySet, AnExplicitPairIsStoredAndReadBackWithTheDefaults) {
  MkQuantitySet set(nullptr);
  // The last argument 1 marks the pair as explicit, which is what gets it stored.
  set.SetQuantity(MkQuantitySet::kNAMELEN, 32, 1);
  std::string bytes = QuantitySetWritten(&set);
  // After tag and class id come the count 1, the index 10 (0A) and the value 32 (20), four bytes
  // each, low byte first.
  EXPECT_EQ(Hex(bytes), "21 00 00 00 CD 00 01 00 00 00 0A 00 00 00 20 00 00 00");

  std::unique_ptr<MkQuantitySet> read = ReadBack(bytes);
  ASSERT_TRUE(read);
  for (int i = 0; i < MkQuantitySet::kCount; ++i)
    EXPECT_EQ(read->GetQuantity(i), i == MkQuantitySet::kNAMELEN ? 32 : kReference[i]) << i;
  EXPECT_EQ(QuantitySetWritten(read.get()), bytes);  // the pair stays explicit
}

TEST_F(QuantitySet, TheCloneKeepsTheSetFlags) {
  MkQuantitySet set(nullptr);
  set.SetQuantity(MkQuantitySet::kGRPCNT, 64, 1);
  std::unique_ptr<MkQuantitySet> copy(set.Clone(nullptr));
  // Comparing the stored bytes also checks the flags: a clone that kept 64 but lost its flag would
  // write the count 0.
  EXPECT_EQ(QuantitySetWritten(copy.get()), QuantitySetWritten(&set));
  EXPECT_EQ(copy->GetQuantity(MkQuantitySet::kGRPCNT), 64);
}

TEST_F(QuantitySet, AnIndexOutsideTheTableIsRefused) {
  MkQuantitySet set(nullptr);
  // With 15 quantities the last index is 14, so 15 is the first one refused. A refused index reads
  // as 0, not as kNoLimit.
  for (std::int32_t index : {-1, 15, 16, 1000000}) {
    EXPECT_FALSE(set.SetQuantity(index, 5, 1)) << index;
    EXPECT_EQ(set.GetQuantity(index), 0) << index;
  }
  // The refused calls leave no pair behind, so the count is still 0.
  EXPECT_EQ(Hex(QuantitySetWritten(&set)), "21 00 00 00 CD 00 00 00 00 00");
}

TEST_F(QuantitySet, AStoredPairOutsideTheTableIsSkippedAndTheOthersRead) {
  // Three pairs: index 15 (no place), index 9 = 100, index -3 (no place).
  std::unique_ptr<MkQuantitySet> read = ReadBack(FromHex(
      "21 00 00 00 CD 00 03 00 00 00  0F 00 00 00 07 00 00 00  09 00 00 00 64 00 00 00"
      "FD FF FF FF 07 00 00 00"));
  ASSERT_TRUE(read);
  // This pair comes after a skipped one. It is found because the skipped pair's index and value
  // are still consumed, eight bytes in all.
  EXPECT_EQ(read->GetQuantity(MkQuantitySet::kLITLEN), 100);
  EXPECT_EQ(read->GetQuantity(MkQuantitySet::kNAMELEN), 8);
  // Writing the set again drops the two pairs without a place: the count falls from 3 to 1, and
  // index 9 with 100 (64) remains.
  EXPECT_EQ(Hex(QuantitySetWritten(read.get())), "21 00 00 00 CD 00 01 00 00 00 09 00 00 00 64 00 00 00");
}

TEST_F(QuantitySet, ACountOfZeroOrLessReadsNoPair) {
  for (const char* count : {"00 00 00 00", "FF FF FF FF", "00 00 01 00"}) {  // the last is 0 in 16 bits
    // No bytes follow the count, so a reader that took 65536 (00 00 01 00) at its full width would
    // run past the end.
    std::unique_ptr<MkQuantitySet> read = ReadBack(FromHex(std::string("21 00 00 00 CD 00 ") + count));
    ASSERT_TRUE(read) << count;
    EXPECT_EQ(read->GetQuantity(MkQuantitySet::kNAMELEN), 8) << count;
  }
}

TEST_F(QuantitySet, WithoutLimitsOnlyTheExplicitPairsLimit) {
  // The second argument lifts the limits: a quantity without an explicit pair then answers
  // kNoLimit instead of its default.
  MkQuantitySet set(nullptr, true);
  set.SetQuantity(MkQuantitySet::kLITLEN, 300, 1);
  EXPECT_EQ(set.GetQuantity(MkQuantitySet::kNAMELEN), MkQuantitySet::kNoLimit);
  EXPECT_EQ(set.GetQuantity(MkQuantitySet::kLITLEN), 300);
  // The switch changes the answers and not the values: NAMELEN goes back to its default 8, and the
  // explicit 300 stays.
  set.SetNoLimits(false);
  EXPECT_EQ(set.GetQuantity(MkQuantitySet::kNAMELEN), 8);
  EXPECT_EQ(set.GetQuantity(MkQuantitySet::kLITLEN), 300);
}

TEST(QuantitySetResources, AMissingDefaultSetsNoLimit) {
  // The list is cut to three entries. Index 2 still finds the third one, but NAMELEN at index 10
  // has no entry and so gets no limit instead of 0.
  ScopedResourceTree tree(R"({"Numbers": {"1204": [1, 2, 3]}})");
  MkQuantitySet set(nullptr);
  EXPECT_EQ(set.GetQuantity(2), 3);
  EXPECT_EQ(set.GetQuantity(MkQuantitySet::kNAMELEN), MkQuantitySet::kNoLimit);
}

TEST(QuantitySetNames, IndexesFollowTheNameList) {
  EXPECT_EQ(MkQuantitySet::IndexOfName("ATTCNT"), 0);
  EXPECT_EQ(MkQuantitySet::IndexOfName("NAMELEN"), 10);
  EXPECT_EQ(MkQuantitySet::IndexOfName("TAGLVL"), 14);
  // Names are compared with their case, and a name that is not in the list gives -1.
  EXPECT_EQ(MkQuantitySet::IndexOfName("namelen"), -1);
  EXPECT_EQ(MkQuantitySet::IndexOfName("LKSETLEN"), -1);
}

// ---- features ---------------------------------------------------------------------------------

TEST(Features, DefaultsOfBothLanguages) {
  MkSGMLFeatures sgml(nullptr);
  MkXMLFeatures xml(nullptr);
  for (int i = 0; i < MkMLFeatures::kCount; ++i) {
    // Three features are on by default in SGML; in XML all of them start at 0.
    bool on = i == MkMLFeatures::kOMITTAG || i == MkMLFeatures::kSHORTTAG || i == MkMLFeatures::kNamecaseGeneral;
    EXPECT_EQ(sgml.GetFeature(i), on ? 1 : 0) << i;
    EXPECT_EQ(xml.GetFeature(i), 0) << i;
  }
  // The twelve features end at index 11. Reading past them gives 0, and writing there changes
  // nothing.
  EXPECT_EQ(sgml.GetFeature(12), 0);
  sgml.SetFeature(-1, 7);  // ignored
  sgml.SetFeature(12, 7);
  EXPECT_EQ(sgml.GetFeature(12), 0);
}

// The SGML set writes the base's twelve bytes and then the same twelve again: the form stored
// files hold.
TEST(Features, OnlyTheLowByteIsStoredAndTheSGMLSetStoresItTwice) {
  MkSGMLFeatures sgml(nullptr);
  // 300 is 0x12C, so the byte stored is 2C, which reads back as 44.
  sgml.SetFeature(MkMLFeatures::kRANK, 300);
  MemoryStream out;
  sgml.Write(out);
  EXPECT_EQ(Hex(out.Bytes()),
            "00 01 2C 01 00 00 00 00 00 00 01 00 "
            "00 01 2C 01 00 00 00 00 00 00 01 00");

  MkSGMLFeatures read(nullptr);
  MemoryStream in(out.Bytes());
  read.Read(in);
  EXPECT_EQ(read.GetFeature(MkMLFeatures::kRANK), 44);
  // The end is reached only if Read took both groups, 24 bytes in all.
  EXPECT_TRUE(in.AtEnd());

  MkXMLFeatures xml(nullptr);
  MemoryStream xmlOut;
  xml.Write(xmlOut);
  EXPECT_EQ(Hex(xmlOut.Bytes()), "00 00 00 00 00 00 00 00 00 00 00 00");
}

// The factory builds the SGML set for its own id: a stored one reads both groups into the same
// values, the second winning, and leaves the stream at the object after it.
TEST(Features, AStoredSGMLSetReadsBothGroupsAndTheSecondWins) {
  // The class id is 216 (D8 00). DATATAG is 5 in the first group and 6 in the second, and OMITTAG
  // goes from 1 to 0. A text object "x" follows.
  MemoryStream in(
      FromHex("21 00 00 00 D8 00  05 01 00 00 00 00 00 00 00 00 00 00 "
              "06 00 00 00 00 00 00 00 00 00 01 00 "
              "21 00 00 00 BA 00 01 00 00 00 78"));
  std::unique_ptr<MkBasicData> object(in.ReadObject());
  auto* read = vcast<MkSGMLFeatures>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetFeature(MkMLFeatures::kDATATAG), 6);
  EXPECT_EQ(read->GetFeature(MkMLFeatures::kOMITTAG), 0);
  EXPECT_EQ(read->GetFeature(MkMLFeatures::kNamecaseGeneral), 1);
  // If Read had stopped after the first group, this call would start in the middle of the second
  // one and find no valid object.
  std::unique_ptr<MkBasicData> next(in.ReadObject());
  auto* handle = vcast<MkHandle>(next.get());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(*handle->GetText(), "x");
  EXPECT_TRUE(in.AtEnd());
}

TEST(Features, ACloneKeepsItsClassAndValues) {
  MkSGMLFeatures sgml(nullptr);
  // Turned off because its default is 1: a clone built from the defaults would show up here.
  sgml.SetFeature(MkMLFeatures::kOMITTAG, 0);
  std::unique_ptr<MkMLFeatures> copy(sgml.Clone(nullptr));
  EXPECT_TRUE(vcast<MkSGMLFeatures>(copy.get()));
  EXPECT_EQ(copy->GetFeature(MkMLFeatures::kOMITTAG), 0);
  EXPECT_EQ(copy->GetFeature(MkMLFeatures::kNamecaseGeneral), 1);
  MkXMLFeatures xml(nullptr);
  std::unique_ptr<MkMLFeatures> xmlCopy(xml.Clone(nullptr));
  EXPECT_TRUE(vcast<MkXMLFeatures>(xmlCopy.get()));
}

// A feature set answers an id the factory builds nothing for: it is written as the null object,
// so what the stream holds always reads back.
TEST(Features, AFeatureSetIsWrittenAsTheNullObject) {
  EXPECT_FALSE(MkBuildsClassId(MkSyntaxClassId::kMLFeatures));
  MkSGMLFeatures sgml(nullptr);
  // This is not the id 216 under which a stored SGML set is read, and it is the reason for the
  // null object below.
  EXPECT_EQ(sgml.GetClassId(), 233);
  MemoryStream out;
  out.WriteObject(&sgml);
  out.WriteInt32(7);
  // The null object is the tag 22 (16 00 00 00) alone, with no class id or body, so the 7 written
  // next follows at once.
  EXPECT_EQ(Hex(out.Bytes()), "16 00 00 00 07 00 00 00");
  MemoryStream in(out.Bytes());
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_EQ(in.ReadInt32(), 7);
}

}  // namespace
