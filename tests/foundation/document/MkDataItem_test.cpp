// Leaf units: what each kind makes of its data and code, the marker states, the stored form of
// every item code, plain-text output, content flags, record ends trimmed next to elements,
// copies, merges of texts, the passes that reach references and texts, and search.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkGIFData.h"
#include "foundation/document/MkRef.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkOutputCodes.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/foundation/document/MkLeafDataTestSupport.h"

namespace {

// The text is set with replace on and telling off, yet the data still counts one change. For an
// empty string SetText is not called, so the data comes back untouched. Key 0 means no model, and
// then no record-end rule applies; callers that need one pass a model's key.
MkOwner<MkDataText, MkEnd::DeleteSelf> NewText(const std::string& text, std::intptr_t key = 0) {
  auto data = MkMake<MkDataText, MkEnd::DeleteSelf>(nullptr, key);
  if (!text.empty()) data->SetText(std::make_unique<std::string>(text), nullptr, true, false);
  return data;
}

// The reference keeps the handle's address, not a copy of its characters: a later test compares
// GetEntityName() with &name. The handle therefore has to stay alive for as long as the reference
// is used.
MkOwner<MkSharedData, MkEnd::DeleteSelf> NewReference(MkHandle* name) {
  return MkMake<MkSHRef, MkEnd::DeleteSelf>(name, 101, nullptr, 0);
}

// Answers an object the caller owns, or null when the bytes hold another class. In that case the
// object is ended here, since nobody else has its pointer. Callers put the result into a UnitTree.
MkDataItem* ReadItem(const std::string& bytes) {
  MemoryStream stream(bytes);
  MkBasicData* object = stream.ReadObject();
  // EXPECT, because the fatal ASSERT macros can stand only in functions that return void. Bytes
  // left over would mean that reading and writing disagree about the length of the stored form.
  EXPECT_TRUE(stream.AtEnd()) << "bytes left after reading";
  auto* item = vcast<MkDataItem>(object);
  if (!item && object) object->DeleteSelf();
  return item;
}

std::string Generated(MkDataDSU* unit, std::int32_t code) {
  MemoryStream stream;
  unit->Generate(0, code, stream, nullptr);
  return stream.Bytes();
}

// An element unit without definition: a parent for items and a neighbour that counts as an
// element.
MkDataDSU* NewElement() {
  return new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr);
}

TEST(MkDataItem, EachKindTakesItsCodeAndData) {
  UnitTree parent(NewElement());
  MkHandle name("e");
  // givenCode goes into the constructor and code is what the item must answer afterwards. Where
  // the two differ, the kind has overruled the caller.
  struct Case {
    std::int16_t kind;
    bool withData;
    std::int32_t givenCode;
    std::int32_t code;
    bool keepsData;
  };
  // The rows with givenCode 5 show that the code passed in does not decide: a kMarkerOn item
  // answers kMarkerOn, a kDataItem without data answers kUnset. A kRefItem keeps kInternalRef with
  // a reference, but falls back to kUnset when it gets none.
  const Case cases[] = {
      {MkUnitKind::kFileRefItem, true, MkItemCode::kFileRef, MkItemCode::kFileRef, true},
      {MkUnitKind::kRefItem, true, MkItemCode::kInternalRef, MkItemCode::kInternalRef, true},
      {MkUnitKind::kRefItem, false, MkItemCode::kInternalRef, MkItemCode::kUnset, false},
      {MkUnitKind::kMarkerOn, false, 5, MkItemCode::kMarkerOn, false},
      {MkUnitKind::kMarkerOff, false, 5, MkItemCode::kMarkerOff, false},
      {MkUnitKind::kUnsupportedFile, false, 5, MkItemCode::kUnsupportedFile, false},
      {MkUnitKind::kPicture, true, 5, MkItemCode::kPicture, true},
      {MkUnitKind::kDataItem, false, 5, MkItemCode::kUnset, false},
  };
  for (const Case& c : cases) {
    MkOwner<MkSharedData, MkEnd::DeleteSelf> given;
    if (c.withData) {
      if (c.kind == MkUnitKind::kPicture) {
        given = MkMake<MkGIFData, MkEnd::DeleteSelf>();
      } else {
        given = NewReference(&name);
      }
    }
    // The raw pointer is taken before the move below, because given is empty afterwards and the
    // data must still be recognised inside the item.
    MkSharedData* data = given.get();
    // The item gets a UnitTree of its own: naming a parent in the constructor does not put it
    // among that parent's children, so the parent's tree would not take it down.
    UnitTree item(new MkDataItem(c.kind, parent.root, std::move(given), c.givenCode));
    auto* leaf = vcast<MkDataItem>(item.root);
    EXPECT_EQ(leaf->GetKind(), c.kind);
    EXPECT_EQ(leaf->GetItemCode(), c.code) << c.kind;
    EXPECT_EQ(leaf->GetData(), c.keepsData ? data : nullptr) << c.kind;
    if (c.keepsData) {
      EXPECT_EQ(data->GetOwner(), leaf) << c.kind;
    }
    EXPECT_EQ(leaf->GetParent(), parent.root);
    EXPECT_EQ(parent->ChildCount(), 0);  // not placed
    EXPECT_EQ(leaf->GetDefinition(), nullptr);
    EXPECT_TRUE(leaf->IsItem());
  }
}

TEST(MkDataItem, ATextItemWithoutDataGetsAnEmptyTextKeyedToItsParentsModel) {
  UnitModel m;
  MkEddData* root = m.Build(m.Element("p"));
  UnitTree p(new MkDataDSU(MkUnitKind::kElement, root, nullptr));
  // 4711 is no item code the test expects back: for a text item the kind alone gives kText. The
  // null data is replaced by an empty text rather than left null, so FirstTextData can be used at
  // once.
  UnitTree item(new MkDataItem(MkUnitKind::kTextItem, p.root, nullptr, 4711));
  auto* leaf = vcast<MkDataItem>(item.root);
  EXPECT_EQ(leaf->GetItemCode(), MkItemCode::kText);
  ASSERT_NE(leaf->FirstTextData(), nullptr);
  EXPECT_EQ(leaf->FirstTextData()->GetLength(), 0);
  // The key is the model's address as an integer. The item has no definition to ask, so it can
  // come only by way of the parent, which was built from the model's root.
  EXPECT_EQ(leaf->FirstTextData()->GetKey(), reinterpret_cast<std::intptr_t>(m.model));
  EXPECT_EQ(leaf->FirstTextData()->GetOwner(), leaf);
  EXPECT_EQ(leaf->FirstTextItem(), leaf);
  EXPECT_EQ(leaf->CountContentItems(), 1);
}

TEST(MkDataItem, SettingDataGivesItTheItemAsOwnerAndReportsOneChange) {
  UnitTree parent(NewElement());
  auto* item = new MkDataItem(MkUnitKind::kFileRefItem, parent.root);
  parent->AppendUnit(item);
  // Appending may have marked the parent, so it is cleared here. The counts of 1 below then belong
  // to SetData alone, which marks the item and passes the report up once.
  parent->ClearChanged();
  MkHandle name("file");
  auto* ref = new MkRef(&name, 101, nullptr, 0);
  item->SetData(MkItemCode::kFileRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(ref));
  EXPECT_EQ(ref->GetOwner(), item);
  EXPECT_EQ(item->GetChangeCount(), 1);
  EXPECT_EQ(parent->GetChangeCount(), 1);
  EXPECT_EQ(item->FirstRefData(), ref);
  // Replacing the data leaves the old object to the caller.
  auto* other = new MkRef(&name, 101, nullptr, 0);
  item->SetRefData(MkItemCode::kFileRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(other));
  EXPECT_EQ(item->GetData(), other);
  delete ref;
  // Data that deletes itself lets go of the item.
  other->DeleteSelf();
  // The item must forget the pointer when its data ends. Left in place, it would dangle when the
  // parent's tree is taken down at the end of the test.
  EXPECT_EQ(item->GetData(), nullptr);
}

TEST(MkDataItem, TheMarkerSwitchesBetweenItsTwoStatesSilently) {
  UnitTree item(new MkDataItem(MkUnitKind::kMarkerOff, nullptr));
  auto* marker = vcast<MkDataItem>(item.root);
  marker->SwitchMarkerState(1);
  EXPECT_EQ(marker->GetItemCode(), MkItemCode::kMarkerOn);
  EXPECT_EQ(marker->GetKind(), MkUnitKind::kMarkerOn);
  // The argument names the state wanted and does not toggle: a second 1 leaves the marker on. Kind
  // and code move together, so neither may be changed without the other.
  marker->SwitchMarkerState(1);
  EXPECT_EQ(marker->GetItemCode(), MkItemCode::kMarkerOn);
  marker->SwitchMarkerState(0);
  EXPECT_EQ(marker->GetItemCode(), MkItemCode::kMarkerOff);
  EXPECT_EQ(marker->GetKind(), MkUnitKind::kMarkerOff);
  // Three calls and two real switches leave the count at 0, so switching a marker does not make a
  // document look edited.
  EXPECT_EQ(marker->GetChangeCount(), 0);
  // A text never switches.
  UnitTree text(new MkDataItem(MkUnitKind::kTextItem, nullptr));
  // The call is harmless on an item that is not a marker: the code stays kText instead of becoming
  // kMarkerOn.
  vcast<MkDataItem>(text.root)->SwitchMarkerState(1);
  EXPECT_EQ(vcast<MkDataItem>(text.root)->GetItemCode(), MkItemCode::kText);
}

TEST(MkDataItem, AnEmptyElementsMarkerIsPutIntoTheStateAskedFor) {
  UnitModel m;
  MkEddData* root = m.Build(m.Element("rule", MkContentType::kEmpty));
  UnitTree rule(new MkDataDSU(MkUnitKind::kElement, root, nullptr));
  // An element with empty content is built with its marker already in place and off. In the
  // spelled form "-" stands for off and "*" for on.
  ASSERT_EQ(Spell(rule.root), "rule(-)");
  // Here the marker exists, so it is switched from off to on and no second one is added. After the
  // deletions below there is none, and the call has to make one that starts in the state asked
  // for.
  EXPECT_TRUE(rule->EnsureItemChild(1));
  EXPECT_EQ(Spell(rule.root), "rule(*)");
  rule->DeleteChildren(0);
  EXPECT_TRUE(rule->EnsureItemChild(1));
  EXPECT_EQ(Spell(rule.root), "rule(*)");
  rule->DeleteChildren(0);
  EXPECT_TRUE(rule->EnsureItemChild(0));
  EXPECT_EQ(Spell(rule.root), "rule(-)");
  // Child positions count from 1, so ChildAt(1) is the first child.
  EXPECT_EQ(rule->FindItemChild(), rule->ChildAt(1));
}

TEST(MkDataItem, WritingATextItemWritesTheUnitFieldsTheCodeAndTheText) {
  // Numbers are stored low byte first. D5 07 is 0x07D5 = 2005, the kind, and 5B 00 00 00 is 91,
  // the code. The text object follows with its own tag, its id 92 00 = 146, the length 3 and the
  // bytes of "abc".
  UnitTree item(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("abc"), MkItemCode::kText));
  // Tag, id 145, no children, kind 2005, no path, no attributes, code 91, the text object.
  EXPECT_EQ(Hex(Stored(item.root)),
            "21 00 00 00 91 00 00 00 00 00 D5 07 00 00 00 00 5B 00 00 00 "
            "21 00 00 00 92 00 03 00 00 00 61 62 63");
  // The same layout without data: E1 07 is 2017, the kind, and 59 00 00 00 is 89, the code. Where
  // a text item has its data object, starting with tag 21, an item without data writes the four
  // bytes 16 00 00 00, so a reader can tell the two apart.
  UnitTree marker(new MkDataItem(MkUnitKind::kMarkerOff, nullptr));
  EXPECT_EQ(Hex(Stored(marker.root)),
            "21 00 00 00 91 00 00 00 00 00 E1 07 00 00 00 00 59 00 00 00 16 00 00 00");
}

// One item per item code: written and read back, each keeps its kind, code and data.
TEST(MkDataItem, ItemsOfEveryCodeAreStoredAndReadBack) {
  MkHandle name("ent");
  struct Case {
    std::int16_t kind;
    std::int32_t code;
    // A function rather than a pointer, so that the data is made only when its row runs. It hands
    // over ownership, which the loop puts into an owner at once.
    std::function<MkSharedData*()> data;
    const char* dataClass;  // what the data reads back as; "" none
  };
  // The class read back need not be the one written: picture data returns as a plain MkSharedData
  // and a text as MkDataCompound, while MkRef and MkSHRef keep their classes.
  const Case cases[] = {
      {MkUnitKind::kMarkerOff, MkItemCode::kMarkerOff, [] { return nullptr; }, ""},
      {MkUnitKind::kPicture, MkItemCode::kPicture,
       [] { return MkMake<MkGIFData>().release(); },
       "MkSharedData"},
      {MkUnitKind::kTextItem, MkItemCode::kText, [] { return NewText("text").release(); }, "MkDataCompound"},
      {MkUnitKind::kFileRefItem, MkItemCode::kFileRef, [&] { return new MkRef(&name, 101, nullptr, 0); },
       "MkRef"},
      {MkUnitKind::kDataItem, MkItemCode::kData, [&] { return new MkRef(&name, 101, nullptr, 0); }, "MkRef"},
      {MkUnitKind::kRefItem, MkItemCode::kInternalRef, [&] { return new MkSHRef(&name, 101, nullptr, 0); },
       "MkSHRef"},
      {MkUnitKind::kRefItem, MkItemCode::kOtherRef, [&] { return new MkRef(&name, 101, nullptr, 0); },
       "MkRef"},
      {MkUnitKind::kMarkerOn, MkItemCode::kMarkerOn, [] { return nullptr; }, ""},
      {MkUnitKind::kUnsupportedFile, MkItemCode::kUnsupportedFile, [] { return nullptr; }, ""},
  };
  for (const Case& c : cases) {
    // Kind 2004 takes no data when it is made: it is given its data afterwards.
    MkOwner<MkSharedData, MkEnd::DeleteSelf> given(c.data());
    bool later = c.kind == MkUnitKind::kDataItem;
    // In the later case the move is not evaluated, so given still holds the data for the SetData
    // call below. In the other rows it is empty from here on.
    auto* item = new MkDataItem(c.kind, nullptr, later ? nullptr : std::move(given), c.code);
    UnitTree owned(item);
    if (later) item->SetData(c.code, std::move(given));
    ASSERT_EQ(item->GetItemCode(), c.code);
    UnitTree back(ReadItem(Stored(item)));
    auto* read = vcast<MkDataItem>(back.root);
    ASSERT_NE(read, nullptr) << c.code;
    EXPECT_EQ(read->GetKind(), c.kind) << c.code;
    EXPECT_EQ(read->GetItemCode(), c.code) << c.code;
    MkSharedData* data = read->GetData();
    // An item without data gives the empty string, which matches the rows whose class name is "".
    EXPECT_EQ(data ? data->GetClassInfo()->name : std::string(), c.dataClass) << c.code;
    if (data) {
      EXPECT_EQ(data->GetOwner(), read) << c.code;
      // Reading a text counts one change on it, so the item has to clear its data once it is read.
      // Otherwise a document would count as edited right after loading.
      EXPECT_FALSE(data->IsChanged()) << c.code;
    }
    // Writing the read item again must give the same bytes. This catches a stored field that was
    // lost or altered but is not compared above.
    EXPECT_EQ(Stored(read), Stored(item)) << c.code;
  }
}

TEST(MkDataItem, ReadTextsAndReferencesKeepWhatTheyHeld) {
  MkHandle name("chap1");
  UnitTree text(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("a\rb"), MkItemCode::kText));
  UnitTree textBack(ReadItem(Stored(text.root)));
  EXPECT_EQ(TextOf(textBack->FirstTextData()), "a\rb");
  UnitTree ref(new MkDataItem(MkUnitKind::kRefItem, nullptr, NewReference(&name), MkItemCode::kInternalRef));
  UnitTree refBack(ReadItem(Stored(ref.root)));
  auto* read = vcast<MkRef>(refBack->FirstRefData());
  ASSERT_NE(read, nullptr);
  // The stream makes a new handle for the name, so the characters are compared and not the
  // address.
  EXPECT_TRUE(vcast<MkHandle>(read->GetEntityName())->EqualsText("chap1"));
  EXPECT_EQ(read->GetKind(), 101);
}

TEST(MkDataItem, PlainTextOutputEndsEveryNonEmptyTextsLine) {
  UnitTree empty(new MkDataItem(MkUnitKind::kTextItem, nullptr));
  EXPECT_EQ(Generated(empty.root, MkOutputCode::kText), "");
  UnitTree abc(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("abc"), MkItemCode::kText));
  // The line end belongs to plain-text output alone: "abc" becomes "abc\r\n" there, but stays
  // "abc" as XML and through WriteText. An empty text writes nothing, not even the line end.
  EXPECT_EQ(Generated(abc.root, MkOutputCode::kText), "abc\r\n");
  EXPECT_EQ(Generated(abc.root, MkOutputCode::kXML), "abc");
  MkHandle name("ent");
  auto refOwner = MkMake<MkRef, MkEnd::DeleteSelf>(&name, 101, nullptr, 0);
  MkRef* ref = refOwner.get();
  UnitTree item(new MkDataItem(MkUnitKind::kFileRefItem, nullptr, std::move(refOwner), MkItemCode::kFileRef));
  MemoryStream own;
  ref->Generate(0, MkOutputCode::kText, own, nullptr);
  // A reference item adds nothing of its own, so the expected bytes are whatever its data writes
  // by itself. ref was taken before the move for this comparison and stays valid while item holds
  // it.
  EXPECT_EQ(Generated(item.root, MkOutputCode::kText), own.Bytes());
  MemoryStream text;
  abc->WriteText(text);
  EXPECT_EQ(text.Bytes(), "abc");
}

TEST(MkDataItem, TheContentFlagCountsReferencesTheSecondMarkerStateAndTextThatIsNotBlank) {
  TestModel model;
  MkHandle name("ent");
  struct Case {
    std::int16_t kind;
    std::int32_t code;
    const char* text;  // for texts
    std::int32_t flag;
  };
  // One record end counts as blank, two do not, and a space is content. So "\r" gives 0, while
  // "\r\r" and " " give 1.
  const Case cases[] = {
      {MkUnitKind::kTextItem, MkItemCode::kText, "", 0},
      {MkUnitKind::kTextItem, MkItemCode::kText, "\r", 0},
      {MkUnitKind::kTextItem, MkItemCode::kText, " ", 1},
      {MkUnitKind::kTextItem, MkItemCode::kText, "\r\r", 1},
      {MkUnitKind::kMarkerOn, MkItemCode::kMarkerOn, "", 1},
      {MkUnitKind::kMarkerOff, MkItemCode::kMarkerOff, "", 0},
      {MkUnitKind::kRefItem, MkItemCode::kInternalRef, "", 1},
      {MkUnitKind::kUnsupportedFile, MkItemCode::kUnsupportedFile, "", 0},
  };
  for (const Case& c : cases) {
    MkOwner<MkSharedData, MkEnd::DeleteSelf> data;
    // The key matters for the "\r" row: only a text that knows its model recognises a record end.
    // With key 0 the same character would count as content.
    if (c.code == MkItemCode::kText) data = NewText(c.text, model.Key());
    if (c.code == MkItemCode::kInternalRef) data = NewReference(&name);
    UnitTree parent(NewElement());
    parent->AppendUnit(new MkDataItem(c.kind, parent.root, std::move(data), c.code));
    auto* item = vcast<MkDataItem>(parent->ChildAt(1));
    EXPECT_EQ(item->FirstItemContent(), c.flag) << c.code << " '" << c.text << "'";
    EXPECT_EQ(item->HasContent(), c.flag != 0) << c.code;
    // The parent has this one child, so its answer must be the child's. A parent that looked only
    // at its child count would answer 1 for the blank texts too.
    EXPECT_EQ(parent->FirstItemContent(), c.flag) << c.code;
    EXPECT_EQ(parent->HasContent(), c.flag != 0) << c.code;
  }
}

TEST(MkDataItem, RecordEndsAreTrimmedWhereATextMeetsAnElementOrItsParentsEdge) {
  TestModel model;
  MkHandle name("ent");
  UnitTree parent(NewElement());
  parent->AppendUnit(NewElement());
  // The text needs the model's key, since without it "\r" is an ordinary character and nothing
  // would be trimmed.
  MkDataItem* between = parent->NewTextItem(NewText("\rx\r", model.Key()));
  parent->AppendUnit(between);
  parent->AppendUnit(NewElement());
  // A reference is an item, not an element, so the text behind it keeps its leading record end.
  // That text becomes "\ry": the end before the next element goes, the one after the reference
  // stays.
  parent->AppendUnit(parent->NewRefItem(MkItemCode::kInternalRef, NewReference(&name)));
  MkDataItem* afterRef = parent->NewTextItem(NewText("\ry\r", model.Key()));
  parent->AppendUnit(afterRef);
  parent->AppendUnit(NewElement());
  MkDataItem* last = parent->NewTextItem(NewText("\rz\r", model.Key()));
  parent->AppendUnit(last);
  parent->TrimTextPass();
  EXPECT_EQ(TextOf(between->FirstTextData()), "x");
  EXPECT_EQ(TextOf(afterRef->FirstTextData()), "\ry");
  // The last text has an element in front and the parent's edge behind, and both sides trim:
  // "\rz\r" becomes "z".
  EXPECT_EQ(TextOf(last->FirstTextData()), "z");
}

TEST(MkDataItem, ACopyHoldsACopyOfTheDataUnderTheSameCode) {
  MkHandle name("ent");
  UnitTree text(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("abc"), MkItemCode::kText));
  UnitTree textCopy(text->CloneUnit());
  auto* copied = vcast<MkDataItem>(textCopy.root);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetItemCode(), MkItemCode::kText);
  EXPECT_EQ(TextOf(copied->FirstTextData()), "abc");
  EXPECT_NE(copied->FirstTextData(), text->FirstTextData());
  EXPECT_EQ(copied->FirstTextData()->GetOwner(), copied);
  // Giving the copy its data must not show as an edit, so the copy starts with a count of 0.
  EXPECT_EQ(copied->GetChangeCount(), 0);

  UnitTree ref(new MkDataItem(MkUnitKind::kRefItem, nullptr, NewReference(&name), MkItemCode::kInternalRef));
  UnitTree refCopy(ref->CloneUnit());
  EXPECT_EQ(vcast<MkDataItem>(refCopy.root)->GetItemCode(), MkItemCode::kInternalRef);
  EXPECT_NE(refCopy->FirstRefData(), ref->FirstRefData());
  // A reference is copied as a reference of its own class, sharing the name.
  auto* copiedRef = vcast<MkSHRef>(refCopy->FirstRefData());
  ASSERT_NE(copiedRef, nullptr);
  // Only the reference object is doubled; copy and original point to the same handle, which
  // neither may treat as its own.
  EXPECT_EQ(copiedRef->GetEntityName(), &name);
  EXPECT_EQ(copiedRef->GetOwner(), refCopy.root);

  UnitTree marker(new MkDataItem(MkUnitKind::kMarkerOn, nullptr));
  UnitTree markerCopy(marker->CloneUnit());
  EXPECT_EQ(vcast<MkDataItem>(markerCopy.root)->GetItemCode(), MkItemCode::kMarkerOn);
}

TEST(MkDataItem, NeighbouringTextsJoinIntoTheFirst) {
  UnitTree parent(NewElement());
  AppendTextItem(parent.root, "a");
  AppendTextItem(parent.root, "b");
  parent->AppendUnit(NewElement());
  AppendTextItem(parent.root, "c");
  AppendTextItem(parent.root, "d");
  // A unit without definition is spelled "?", so the inner "?" is the element that separates the
  // two pairs of texts.
  ASSERT_EQ(Spell(parent.root), "?('a' 'b' ? 'c' 'd')");
  // Joining runs along neighbours and stops at the element: four texts become two, and "b" and "c"
  // never meet.
  parent->JoinAdjacentText();
  EXPECT_EQ(Spell(parent.root), "?('ab' ? 'cd')");
}

TEST(MkDataItem, AnItemWithoutTextTakesTheMergedTextOver) {
  UnitTree parent(NewElement());
  auto* bare = new MkDataItem(MkUnitKind::kTextItem, parent.root);
  parent->AppendUnit(bare);
  // A text item is always given a text when it is made, so the way to an item with none is to end
  // that text. The item then answers null, which MergeFrom has to cope with.
  bare->FirstTextData()->DeleteSelf();
  ASSERT_EQ(bare->GetData(), nullptr);
  MkDataItem* full = parent->NewTextItem(NewText("kept"));
  bare->MergeFrom(full);
  EXPECT_EQ(TextOf(bare->FirstTextData()), "kept");
  EXPECT_EQ(bare->FirstTextData()->GetOwner(), bare);
}

TEST(MkDataItem, AReferenceItemThatTakesAMergedTextOverEndsItsReference) {
  // Counts its own end, so a reference let go without one is seen outside a leak check too.
  struct CountedRef : MkSHRef {
    CountedRef(MkHandle* name, int* ended) : MkSHRef(name, 101, nullptr, 0), m_ended(ended) {}
    ~CountedRef() override {
      DestroyIfInitialised();
      ++*m_ended;
    }
    // Points at a variable of the test, so the count can still be read when the reference itself
    // is gone. That variable is declared before the tree and outlives it.
    int* m_ended;
  };
  MkHandle name("amp");
  int ended = 0;
  UnitTree parent(NewElement());
  auto* reference = new MkDataItem(MkUnitKind::kRefItem, parent.root,
                                   MkOwner<MkSharedData, MkEnd::DeleteSelf>(new CountedRef(&name, &ended)),
                                   MkItemCode::kInternalRef);
  parent->AppendUnit(reference);
  MkDataItem* text = parent->NewTextItem(NewText("kept"));
  reference->MergeFrom(text);
  // Exactly one: 0 would mean the reference was dropped without being ended, 2 that it was ended
  // twice.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(TextOf(reference->FirstTextData()), "kept");
}

TEST(MkDataItem, TheTailOfATextMovesIntoAnotherItem) {
  UnitTree a(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("hello world"), MkItemCode::kText));
  UnitTree b(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("old"), MkItemCode::kText));
  // The cut falls before the character at position 5, so the space goes along with "world". The
  // tail replaces the target's "old" instead of being added to it.
  vcast<MkDataItem>(a.root)->MoveTextTailTo(vcast<MkDataItem>(b.root), 5);
  EXPECT_EQ(TextOf(a->FirstTextData()), "hello");
  EXPECT_EQ(TextOf(b->FirstTextData()), " world");
  UnitTree marker(new MkDataItem(MkUnitKind::kMarkerOff, nullptr));
  // Position 0 would move the whole text, but a marker has no text to receive it. The source has
  // to stay as it was, or the characters would be lost.
  vcast<MkDataItem>(a.root)->MoveTextTailTo(vcast<MkDataItem>(marker.root), 0);
  EXPECT_EQ(TextOf(a->FirstTextData()), "hello");
}

TEST(MkDataItem, RenamingAndReplacingReachTheReferencesAndTextsOfATree) {
  MkHandle oldName("old");
  MkHandle otherName("other");
  MkHandle newName("new");
  UnitTree root(NewElement());
  MkDataDSU* inner = NewElement();
  root->AppendUnit(inner);
  inner->AppendUnit(inner->NewRefItem(MkItemCode::kInternalRef, NewReference(&oldName)));
  inner->AppendUnit(inner->NewRefItem(MkItemCode::kInternalRef, NewReference(&otherName)));
  root->AppendUnit(
      root->NewRefItem(MkItemCode::kFileRef, MkMake<MkRef, MkEnd::DeleteSelf>(&oldName, 101, nullptr, 0)));
  AppendTextItem(root.root, "a-b-c");
  AppendTextItem(inner, "-");
  // Two hits at different depths: the first reference in inner and the file reference directly
  // under root. The one named "other" is left alone, and a second run finds nothing to rename.
  EXPECT_EQ(root->RenameEntityReferences(&oldName, &newName), 2);
  EXPECT_EQ(vcast<MkRef>(inner->FirstRefData())->GetEntityName(), &newName);
  EXPECT_EQ(root->RenameEntityReferences(&oldName, &newName), 0);
  MkHandle dash("-");
  MkHandle plus("+");
  // The count is of replacements, not of texts: two in "a-b-c" and one in the inner "-".
  EXPECT_EQ(root->ReplaceAllText(&dash, &plus, 0, 0), 3);
  EXPECT_EQ(TextOf(root->LastTextData()), "a+b+c");
}

TEST(MkDataItem, BindingGivesTheDataTheModelAsKeyAndAnItemNoDefinition) {
  UnitModel m;
  UnitTree item(new MkDataItem(MkUnitKind::kTextItem, nullptr, NewText("x"), MkItemCode::kText));
  // The text was made with key 0, so the model's address seen below comes from the binding.
  item->BindDefinitions(&m.manager);
  EXPECT_EQ(item->FirstTextData()->GetKey(), reinterpret_cast<std::intptr_t>(m.model));
  EXPECT_EQ(item->GetDefinition(), nullptr);
  item->UnbindDefinitions();
  EXPECT_EQ(item->GetDefinition(), nullptr);
}

TEST(MkDataItem, TextSearchAnswersTheParentTheItemAndThePosition) {
  UnitTree parent(NewElement());
  parent->AppendUnit(NewElement());
  MkDataItem* item = AppendTextItem(parent.root, "find the needle");
  MkHandle needle("needle");
  MkSearchResult hit = parent->FindText(&needle, 0, 42, 0);
  EXPECT_EQ(hit.unit, parent.root);
  EXPECT_EQ(hit.item, item);
  // Positions in a text count from 0: "find the " is nine characters long, so "needle" starts at
  // 9.
  EXPECT_EQ(hit.position, 9);
  // The 42 is the caller's own number, handed back unchanged with the hit.
  EXPECT_EQ(hit.tag, 42);
  // Starting at 10 is one past the only hit. A negative start gives no hit either, unlike
  // MkDataText::FindInText, which then searches from the beginning.
  EXPECT_FALSE(item->FindTextInItem(&needle, 10, 0, 42, 0).IsHit());
  EXPECT_FALSE(item->FindTextInItem(&needle, -1, 0, 42, 0).IsHit());
  MkHandle absent("hay");
  EXPECT_FALSE(parent->FindText(&absent, 0, 1, 0).IsHit());
  UnitTree marker(new MkDataItem(MkUnitKind::kMarkerOff, nullptr));
  EXPECT_EQ(marker->FindText(&needle, 0, 1, 0).position, MkSearchResult::kNoPosition);
}

TEST(MkDataItem, AnItemMakesNoElementChildrenAndFillsNothing) {
  UnitModel m;
  MkEddData* root = m.Build(m.Element("p"));
  UnitTree item(new MkDataItem(MkUnitKind::kTextItem, nullptr));
  // The definition is a valid one, so the null answer comes from the item being a leaf. The fill
  // calls below likewise leave it without children.
  EXPECT_EQ(item->NewElementChildAtIndex(1, root, 1), nullptr);
  EXPECT_EQ(item->NewIncludedElementAtIndex(1, root, 1), nullptr);
  item->FillRequiredChildren();
  item->FillAndGroup();
  EXPECT_EQ(item->ChildCount(), 0);
  EXPECT_EQ(item->GetElementName(), nullptr);
  EXPECT_FALSE(item->IsPlainElement());
  EXPECT_FALSE(item->IsElementOf(root));
  // No view class is registered below the interface floor: no view is made.
  EXPECT_EQ(item->CreateViewController(0, 1, nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
