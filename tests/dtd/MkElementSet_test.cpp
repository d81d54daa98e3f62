// Element sets: id numbering, group element names, lookups, stored form and damaged input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkElement.h"
#include "dtd/MkElementSet.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {
// Deletes through the common base class, so one deleter serves both MkElementSet and
// MkExceptionSet.
struct SetDeleter {
  void operator()(MkBasicData* set) const { delete set; }
};
using SetPtr = std::unique_ptr<MkElementSet, SetDeleter>;

SetPtr ElementSetNewSet() {
  auto* set = new MkElementSet;
  set->Init();
  return SetPtr(set);
}

std::string ElementSetText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// Reads one object and answers it only if it is a T. An object of another class is deleted and the
// answer is null, so tests check the result before using it. An exception from ReadObject passes
// through to the caller.
template <class T>
std::unique_ptr<T, SetDeleter> ReadAs(const std::string& bytes) {
  MemoryStream stream(bytes);
  MkBasicData* object = stream.ReadObject();
  auto* typed = dynamic_cast<T*>(object);
  if (!typed) delete object;
  return std::unique_ptr<T, SetDeleter>(typed);
}

// The bytes of a stored element-set part with no entries and the given next id.
std::string EmptySetBytes(const char* nextId) {
  // The fixed part is the tag 33, the class id 164 and an entry count of 0. The next id follows as
  // four bytes with the low byte first: "D2 04 00 00" is 1234.
  return FromHex("21 00 00 00 A4 00 00 00 00 00") + FromHex(nextId);
}
}  // namespace

TEST(MkElementSetTest, IdsCountFromThousand) {
  SetPtr set = ElementSetNewSet();
  EXPECT_EQ(set->NextId(), 1000);
  // NextId uses up the id it answers, so the first set would now start at 1001. A second set is
  // needed to see the first element get 1000.
  SetPtr fresh = ElementSetNewSet();
  MkHandle a("a"), b("b"), c("c");
  EXPECT_EQ(fresh->FindOrAddElement(&a)->GetElementId(), 1000);
  EXPECT_EQ(fresh->FindOrAddElement(&b)->GetElementId(), 1001);
  EXPECT_EQ(fresh->FindOrAddElement(&c)->GetElementId(), 1002);
  EXPECT_EQ(fresh->NextId(), 1003);
}

TEST(MkElementSetTest, GroupElementsAreNamedByTheirId) {
  SetPtr set = ElementSetNewSet();
  // These calls use up 1000 to 1004, so the group gets 1005 and is named after it.
  for (int i = 0; i < 5; ++i) set->NextId();
  MkElement* group = set->NewGroupElement();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetElementId(), 1005);
  EXPECT_EQ(ElementSetText(group->GetName()), "IEl1005");
  EXPECT_EQ(group->IsNamed(), 0);
  MkElement* next = set->NewAnonymousElement();
  EXPECT_EQ(ElementSetText(next->GetName()), "IEl1006");
  // DefaultName only builds the text for a given number. It makes no element, and the caller frees
  // the handle.
  std::unique_ptr<MkHandle> name(set->DefaultName(42));
  EXPECT_EQ(ElementSetText(name.get()), "IEl42");
}

TEST(MkElementSetTest, LookupsByNameAndId) {
  SetPtr set = ElementSetNewSet();
  MkHandle para("para"), list("list");
  MkElement* p = set->FindOrAddElement(&para);
  MkElement* l = set->NewNamedElement(new MkHandle("list"));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(p->IsNamed(), 1);
  EXPECT_EQ(set->ElementById(1000), p);
  EXPECT_EQ(set->ElementById(1001), l);
  EXPECT_EQ(set->ElementById(1002), nullptr);
  EXPECT_EQ(set->ElementByName(&list), l);
  // Names are compared with case, so "PARA" does not find "para".
  MkHandle upper("PARA");
  EXPECT_EQ(set->ElementByName(&upper), nullptr);
  EXPECT_EQ(set->GetList()->Count(), 2);

  // Found again: the counter does not move.
  EXPECT_EQ(set->FindOrAddElement(&para), p);
  // The two elements took 1000 and 1001. The repeated lookup used no id, so the next one is 1002
  // and not 1003.
  EXPECT_EQ(set->NextId(), 1002);
}

TEST(MkElementSetTest, ATakenNameIsRefusedAndUsesUpAnId) {
  SetPtr set = ElementSetNewSet();
  MkHandle a("a");
  set->FindOrAddElement(&a);
  // The id is drawn before the name is checked. The element a has 1000, the refused attempt uses
  // up 1001, and the next id is therefore 1002. Callers must handle the null answer, and gaps
  // between ids are normal.
  EXPECT_EQ(set->NewNamedElement(new MkHandle("a")), nullptr);
  EXPECT_EQ(set->GetList()->Count(), 1);
  EXPECT_EQ(set->NextId(), 1002);

  // The name "b" is free, so only the id can cause the refusal. AddElement answers 0 and leaves
  // the element with the caller, here on the stack.
  MkElement stray(1000, new MkHandle("b"));  // its id is taken
  EXPECT_EQ(set->AddElement(&stray), 0);
}

TEST(MkElementSetTest, IdsEndAt32767) {
  // The counter is set to 32767 through the stored form, which avoids making thousands of
  // elements. That id is still given out; the next would be 32768, and both named and anonymous
  // elements are then refused with null.
  auto set = ReadAs<MkElementSet>(EmptySetBytes("FF 7F 00 00"));
  ASSERT_NE(set, nullptr);
  MkElement* last = set->NewNamedElement(new MkHandle("last"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetElementId(), 32767);
  EXPECT_EQ(set->NewNamedElement(new MkHandle("over")), nullptr);
  EXPECT_EQ(set->NewAnonymousElement(), nullptr);

  // A stored counter at the very top neither wraps nor makes an element.
  auto top = ReadAs<MkElementSet>(EmptySetBytes("FF FF FF 7F"));
  ASSERT_NE(top, nullptr);
  // At the largest 32-bit value the counter stays where it is, so repeated calls answer the same
  // number instead of overflowing to a negative one.
  EXPECT_EQ(top->NextId(), 0x7FFFFFFF);
  EXPECT_EQ(top->NextId(), 0x7FFFFFFF);
  EXPECT_EQ(top->NewGroupElement(), nullptr);
  // 65536 + 1000 would be 1000 again in 16 bits.
  auto wrapped = ReadAs<MkElementSet>(EmptySetBytes("E8 03 01 00"));
  EXPECT_EQ(wrapped->NewGroupElement(), nullptr);
}

TEST(MkElementSetTest, DefineElementCopiesIntoTheNamedElement) {
  SetPtr set = ElementSetNewSet();
  // The source stands outside the set with its own id 1. The definition is copied but the id is
  // not: x gets 1000 from the set's counter.
  MkElement source(1, nullptr);
  source.SetGroupModel(MkConnector::kChoice, MkContentType::kModelGroup);
  // The token refers to element 1007, which does not exist in the set. Tokens hold ids, and
  // neither adding nor copying them checks that the element is there.
  source.AddContentToken(1003, 1007);
  MkHandle name("x");
  MkElement* x = set->DefineElement(&source, &name);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetElementId(), 1000);
  EXPECT_EQ(x->GetConnector(), MkConnector::kChoice);
  EXPECT_EQ(x->CountContentTokens(), 1);
  EXPECT_EQ(set->DefineElement(&source, &name), x);
  // Defining the same name again finds the same element and appends the source's tokens to those
  // it has, so one token becomes two. Nothing is cleared first.
  EXPECT_EQ(x->CountContentTokens(), 2);
}

TEST(MkElementSetTest, ExactStoredForm) {
  SetPtr set = ElementSetNewSet();
  MkHandle a("a");
  MkElement* element = set->FindOrAddElement(&a);
  // The type is fixed here so that the record below has a known content. The comparison covers the
  // complete record, so a change in the order or width of any field shows up here.
  element->SetGroupModel(MkConnector::kSingle, MkContentType::kEmpty);
  EXPECT_EQ(Hex(Stored(set.get())),
            "21 00 00 00 A4 00 "                        // tag, class id 164
            "01 00 00 00 "                              // one element
            "21 00 00 00 BA 00 01 00 00 00 61 "         // its name as a string object
            "E8 03 00 00 00 "                           // id 1000, flag
            "21 00 00 00 A3 00 "                        // the element object
            "09 03 00 00 01 00 00 00 61 FF FF FF FF 09 03 00 00 09 03 00 00 09 03 00 00 "
            "E8 03 00 00 D0 07 00 00 07 00 00 00 EB 03 00 00 69 00 00 00 01 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00 16 00 00 00 "
            "E9 03 00 00");                             // next id 1001
}

TEST(MkElementSetTest, DisplayGroupsAreNotStored) {
  SetPtr set = ElementSetNewSet();
  MkHandle a("a"), b("b"), g("1Includes");
  set->FindOrAddElement(&a);
  // The ids are 1000 for a, 1001 for the display group and 1002 for b. Placing the group in the
  // middle leaves a gap in the stored ids, and the extra NextId below uses up 1003 as well.
  set->FindOrAddElement(&g)->SetTransient(1);
  MkElement* second = set->FindOrAddElement(&b);
  second->AddContentToken(1002, 1000);
  set->NextId();

  std::string bytes = Stored(set.get());
  // The count sits after the 4-byte tag and the 2-byte class id. It must be 2 and not 3, or the
  // reader would look for an entry that was not written.
  EXPECT_EQ(bytes.substr(6, 4), FromHex("02 00 00 00"));
  auto back = ReadAs<MkElementSet>(bytes);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetList()->Count(), 2);
  EXPECT_EQ(ElementSetText(back->ElementById(1000)->GetName()), "a");
  EXPECT_EQ(back->ElementById(1001), nullptr);
  // The element b keeps 1002 and does not move down into the gap, because content tokens refer to
  // elements by id and would otherwise point at the wrong one.
  EXPECT_EQ(ElementSetText(back->ElementById(1002)->GetName()), "b");
  EXPECT_EQ(back->ElementById(1002)->CountContentTokens(), 1);
  EXPECT_EQ(back->ElementByName(&b), back->ElementById(1002));
  EXPECT_EQ(Stored(back.get()), bytes);
  // The counter goes on from the last element stored: the ids that only elements not stored
  // took are free again once read.
  EXPECT_EQ(back->NextId(), 1003);
}

TEST(MkElementSetTest, AStoredEmptySetKeepsItsListAndTakesTheCounter) {
  auto set = ReadAs<MkElementSet>(EmptySetBytes("D2 04 00 00"));
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->GetList(), nullptr);
  EXPECT_EQ(set->GetList()->Count(), 0);
  EXPECT_EQ(set->NextId(), 1234);
}

TEST(MkElementSetTest, DamagedCountsAreRefused) {
  // As signed numbers the first two counts are negative and the third is the largest possible. The
  // last is a plausible 1, but only the four bytes of the counter follow, too few for an entry.
  const char* counts[] = {"FF FF FF FF", "00 00 00 80", "FF FF FF 7F", "01 00 00 00"};
  for (const char* count : counts) {
    std::string bytes = FromHex("21 00 00 00 A4 00") + FromHex(count) + FromHex("E8 03 00 00");
    MemoryStream stream(bytes);
    // The exception is caught by hand because its text is checked as well as its type. ADD_FAILURE
    // reports a count that was accepted.
    try {
      delete stream.ReadObject();
      ADD_FAILURE() << count << " was read";
    } catch (const vargumentError& error) {
      EXPECT_NE(error.Text().find("MkElementSet::Read - damaged element count"), std::string::npos)
          << error.Text();
    }
  }
}

TEST(MkElementSetTest, EntriesThatAreNotElementsAreDropped) {
  SetPtr set = ElementSetNewSet();
  MkHandle a("a"), b("b");
  set->FindOrAddElement(&a);
  set->FindOrAddElement(&b);
  std::string bytes = Stored(set.get());
  // The first entry's element object becomes a string object of the same length class.
  MkHandle stand_in("x");
  // The offset skips the 6-byte header, the 4-byte count, the 11-byte name object and the 5 bytes
  // of id and flag. The name object is 11 bytes long only because the name has one letter.
  std::size_t first = 6 + 4 + 11 + 5;
  std::size_t elementSize = Stored(set->ElementById(1000)).size();
  bytes.replace(first, elementSize, Stored(&stand_in));
  auto back = ReadAs<MkElementSet>(bytes);
  ASSERT_NE(back, nullptr);
  // The reader drops the odd entry and carries on with the next one, so b is still found under
  // 1001 and the counter is kept.
  EXPECT_EQ(back->GetList()->Count(), 1);
  EXPECT_EQ(ElementSetText(back->ElementById(1001)->GetName()), "b");
  EXPECT_EQ(back->NextId(), 1002);
}

// Two elements must never share an id: a stored entry whose id an earlier entry holds is
// dropped, whatever its name, and so is one whose element carries another id.
TEST(MkElementSetTest, AStoredEntryOfATakenOrForeignIdIsDropped) {
  SetPtr set = ElementSetNewSet();
  MkHandle a("a"), b("b"), c("c");
  set->FindOrAddElement(&a);
  set->FindOrAddElement(&b);
  set->FindOrAddElement(&c);
  const std::string good = Stored(set.get());
  // The entry numbers and the elements' own ids of the second and third entries.
  const std::size_t entrySize = 11 + 5 + Stored(set->ElementById(1000)).size();
  const std::size_t second = 6 + 4 + entrySize;
  const std::size_t third = second + entrySize;
  const std::size_t numberAt = 11;                 // after the name object
  // Inside the element object the id follows 6 header bytes and then 13 and 12 bytes of other
  // fields, as the exact stored form above shows. The two assertions below guard these offsets: if
  // the layout changes, they fail before the wrong bytes are overwritten.
  const std::size_t idAt = 11 + 5 + 6 + 13 + 12;  // inside the element object
  ASSERT_EQ(good.substr(second + numberAt, 4), FromHex("E9 03 00 00"));
  ASSERT_EQ(good.substr(third + idAt, 4), FromHex("EA 03 00 00"));

  std::string sharedId = good;  // b's entry and element say 1000, a's id
  sharedId.replace(second + numberAt, 4, FromHex("E8 03 00 00"));
  sharedId.replace(second + idAt, 4, FromHex("E8 03 00 00"));
  // The entry of a comes first and holds 1000, so b is the one dropped although its name is free.
  // The third entry is still read.
  auto back = ReadAs<MkElementSet>(sharedId);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetList()->Count(), 2);
  EXPECT_EQ(ElementSetText(back->ElementById(1000)->GetName()), "a");
  EXPECT_EQ(back->ElementByName(&b), nullptr);
  EXPECT_EQ(ElementSetText(back->ElementById(1002)->GetName()), "c");

  std::string foreignId = good;  // c's entry says 1002, its element 1001
  foreignId.replace(third + idAt, 4, FromHex("E9 03 00 00"));
  // The entry and its element disagree about the id, so c is dropped even though 1002 itself is
  // free. The element b keeps 1001, which c's element also claimed.
  back = ReadAs<MkElementSet>(foreignId);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetList()->Count(), 2);
  EXPECT_EQ(back->ElementById(1002), nullptr);
  EXPECT_EQ(ElementSetText(back->ElementById(1001)->GetName()), "b");
  EXPECT_EQ(back->NextId(), 1003);
}

// A damaged counter at or below an id in use would hand that id out again, and the element made
// with it would be refused: the counter read goes past the highest id.
TEST(MkElementSetTest, AStoredCounterIsRaisedPastTheIdsRead) {
  SetPtr set = ElementSetNewSet();
  MkHandle a("a"), b("b"), c("c");
  set->FindOrAddElement(&a);
  set->FindOrAddElement(&b);
  const std::string good = Stored(set.get());
  ASSERT_EQ(good.substr(good.size() - 4), FromHex("EA 03 00 00"));
  struct Case {
    const char* counter;
    std::int32_t next;
  };
  // The stored elements hold 1000 and 1001, so 1002 is the lowest usable counter. Values below it,
  // including 0 and -1, are raised to 1002, while 1002 itself and 5000 are kept: the counter is
  // raised but never lowered.
  for (const Case& row : {Case{"E8 03 00 00", 1002}, Case{"E9 03 00 00", 1002}, Case{"00 00 00 00", 1002},
                          Case{"FF FF FF FF", 1002}, Case{"EA 03 00 00", 1002}, Case{"88 13 00 00", 5000}}) {
    std::string bytes = good;
    bytes.replace(bytes.size() - 4, 4, FromHex(row.counter));
    auto back = ReadAs<MkElementSet>(bytes);
    ASSERT_NE(back, nullptr) << row.counter;
    // Making an element tests more than reading the counter would, since an id already taken would
    // give null here.
    MkElement* made = back->FindOrAddElement(&c);
    ASSERT_NE(made, nullptr) << row.counter;
    EXPECT_EQ(made->GetElementId(), row.next) << row.counter;
    EXPECT_EQ(back->ElementByName(&c), made) << row.counter;
  }
}

TEST(MkExceptionSetTest, RootAndClass) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(152));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClassId(), 152);
  // An MkExceptionSet shares the class record of MkElementSet and differs in its class id, 152
  // against 164. The class record cannot tell the two apart, so the dynamic_cast below is needed.
  EXPECT_TRUE(made->IsKindOf(MkElementSet::ClassRecord()));
  EXPECT_EQ(made->GetClassInfo(), MkElementSet::ClassRecord());
  auto* set = dynamic_cast<MkExceptionSet*>(made.get());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetRootElementId(), 777);
  EXPECT_EQ(set->NextId(), 1000);

  // An id handed out to no element that is stored is not kept taken.
  std::string bytes = Stored(set);
  // The counter is stored as 1000 although NextId has just answered 1000, as no stored element has
  // that id. The root id follows it, here 777 for no root.
  EXPECT_EQ(Hex(bytes), "21 00 00 00 98 00 00 00 00 00 E8 03 00 00 09 03 00 00");
  auto back = ReadAs<MkExceptionSet>(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetRootElementId(), 777);

  MkHandle doc("doc");
  // Using up 1000 first gives doc the id 1001, so the root id that is read back cannot be confused
  // with the first id of a set.
  back->NextId();
  back->SetRootElement(back->FindOrAddElement(&doc));
  EXPECT_EQ(back->GetRootElementId(), 1001);
  auto again = ReadAs<MkExceptionSet>(Stored(back.get()));
  EXPECT_EQ(again->GetRootElementId(), 1001);
  EXPECT_EQ(ElementSetText(again->ElementById(1001)->GetName()), "doc");
  EXPECT_EQ(again->NextId(), 1002);
}

TEST(MkExceptionSetTest, ElementsOfContentType) {
  MkExceptionSet set;
  MkHandle a("a"), b("b"), c("c");
  set.FindOrAddElement(&a)->SetContentType(MkContentType::kEmpty);
  set.FindOrAddElement(&b)->SetContentType(MkContentType::kPCData);
  set.FindOrAddElement(&c)->SetContentType(MkContentType::kEmpty);

  // Asking for the unset type answers null and not a list.
  EXPECT_EQ(set.ElementsOfContentType(kMkUnset), nullptr);
  MkList* empty = set.ElementsOfContentType(MkContentType::kEmpty);
  ASSERT_NE(empty, nullptr);
  ASSERT_EQ(empty->Count(), 2);
  EXPECT_EQ(ElementSetText(static_cast<MkElement*>(empty->GetAt(1))->GetName()), "a");
  EXPECT_EQ(ElementSetText(static_cast<MkElement*>(empty->GetAt(2))->GetName()), "c");
  // The caller deletes the list but not the elements in it, which stay in the set; the count of 3
  // at the end confirms this.
  MkList::DeleteList(empty);
  // Compared as 16-bit values.
  MkList* wide = set.ElementsOfContentType(0x10000 + MkContentType::kPCData);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->Count(), 1);
  MkList::DeleteList(wide);
  EXPECT_EQ(set.GetList()->Count(), 3);
}
