// The notations of a document: the set's lookups, name list and stored form, the manager's
// numbering in a new and a reused DTD model, the public notations it registers, the end of a
// parse it passes on, and the document's manager that takes its model's set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkStream.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

std::string NotationsText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// List positions run from 1 to Count() inclusive. NameAt is dereferenced unchecked, so the helper
// needs a list in which each position has a name.
std::vector<std::string> NotationsNames(MkIList* list) {
  std::vector<std::string> names;
  for (std::int32_t p = 1; p <= list->Count(); ++p) names.push_back(*list->NameAt(p));
  return names;
}

// The global public notation manager, recording what it is told.
class RecordingPubNotations : public MkPubNotationMgr {
 public:
  // Installing itself as the global manager is what lets a notation manager reach it, so a test
  // declares it ahead of the manager it observes. The destructor sets the global back to null and
  // not to an earlier manager, so two recorders must not overlap.
  RecordingPubNotations() {
    Init();
    SetGlobal(this);
  }
  ~RecordingPubNotations() override { SetGlobal(nullptr); }
  using MkPubNotationMgr::Machine;
  // Overriding one Machine hides the base's other overloads of that name, and the
  // using-declaration above brings them back. The command is stored and not passed to the base, so
  // nothing is saved or dropped here.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  // The text is copied, so the record stays valid after the notation and its handles are gone.
  void RegisterPublicNotation(MkNotation* notation) override {
    registered.push_back(NotationsText(notation->GetText()));
  }

  std::vector<std::int32_t> commands;
  std::vector<std::string> registered;
};

// A notation declaration as the parse's check fills it in.
MkNotation* Declare(MkNotationMgr& manager, const char* name, std::int32_t idKind, const char* text,
                    const char* systemId = nullptr) {
  // The manager gives the new notation its number here, before name or text is known. Both must be
  // filled in before AddNotation, because that is the call that registers a public notation by its
  // text. The pointer returned is borrowed, since the manager's set has taken the notation over by
  // then.
  MkNotation* notation = manager.NewNotation();
  notation->SetName(MkMake<MkHandle>(name));
  notation->ReplaceText(MkMake<MkHandle>(text), idKind);
  if (systemId) notation->SetSystemId(MkMake<MkHandle>(systemId));
  EXPECT_TRUE(manager.AddNotation(notation));
  return notation;
}

// Init gives this manager a set of its own and the starting number 1000. The managers built
// directly by constructor in other tests skip Init and start at 777. The caller owns the result.
MkNotationMgr* NewParseManager() {
  auto* manager = new MkNotationMgr;
  manager->Init();
  return manager;
}

TEST(MkNotationMgrTest, ANewModelsNotationsAreNumberedFrom1000AndOnlyPublicOnesRegistered) {
  RecordingPubNotations publicNotations;
  std::unique_ptr<MkNotationMgr> manager(NewParseManager());
  EXPECT_EQ(manager->GetCounter(), 1000);
  MkNotation* a = Declare(*manager, "A", 779, "viewer");
  MkNotation* b = Declare(*manager, "B", 778, "-//B//NOTATION", "b.exe");
  EXPECT_EQ(a->GetNumber(), 1000);
  EXPECT_EQ(b->GetNumber(), 1001);
  // Both notations went through AddNotation, but the recorder heard of B alone, whose identifier
  // kind is 778. A has kind 779 and stays local to the document.
  EXPECT_EQ(publicNotations.registered, std::vector<std::string>{"-//B//NOTATION"});
  MkNotationSet* set = manager->GetNotations();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->Count(), 2);
  // The lookup goes by number and not by position: 1001 finds b, which stands at position 2. A
  // number that was not handed out gives null.
  EXPECT_EQ(set->FindByNumber(1001), b);
  EXPECT_EQ(set->FindByNumber(999), nullptr);

  MkHandle nameA("A"), nameB("B"), nameC("C");
  EXPECT_EQ(NotationsText(manager->GetNotationText(&nameA)), "viewer");
  EXPECT_EQ(NotationsText(manager->GetNotationText(&nameB)), "-//B//NOTATION");
  EXPECT_EQ(manager->GetNotationIdKind(&nameB), 778);
  EXPECT_EQ(manager->GetNotationText(&nameC), nullptr);
  // An unknown name gives null as its text but 777 as its kind, so callers compare the kind with
  // 777 and not with zero. This 777 is a kind and has nothing to do with the notation numbers that
  // start at 777 elsewhere.
  EXPECT_EQ(manager->GetNotationIdKind(&nameC), 777);

  // The set goes to the DTD model; the manager still works on it, and leaves it alive.
  MkEddInfo model;
  model.Init();
  model.SetNotationSet(manager->TakeNotations());
  // Ownership can be handed over once. A second call answers null, so the set cannot end up with
  // two owners.
  EXPECT_EQ(manager->TakeNotations(), nullptr);
  // The manager goes first on purpose: had it still owned the set, the two checks below would read
  // deleted memory.
  manager.reset();
  EXPECT_EQ(model.GetNotationSet(), set);
  EXPECT_EQ(set->GetAt(2), b);
}

TEST(MkNotationMgrTest, AReusedModelsNotationsAreNumberedFrom777) {
  MkNotationSet set;
  set.Init();
  {
    // A set passed to the constructor is borrowed. It lives on the stack here, so a manager that
    // deleted it would bring the test down at the end of this block.
    MkNotationMgr manager(&set);
    EXPECT_EQ(manager.GetNotations(), &set);
    // Numbering starts at 777 because a set was handed in, even though that set is empty: A gets
    // 777 and B gets 778. The 779 in the call is the identifier kind.
    EXPECT_EQ(Declare(manager, "A", 779, "a")->GetNumber(), 777);
    EXPECT_EQ(Declare(manager, "B", 779, "b")->GetNumber(), 778);
  }
  // The set was never the manager's.
  EXPECT_EQ(set.Count(), 2);
}

TEST(MkNotationMgrTest, TheDocumentsManagerTakesItsModelsSetWhenTheParseCompletes) {
  RecordingPubNotations publicNotations;
  MkEddInfo model;
  model.Init();
  auto* set = new MkNotationSet;
  set->Init();
  set->Add(new MkNotation(1000));
  // The model owns the set from here on. The raw pointer is kept to compare identities later and
  // must not be deleted.
  model.SetNotationSet(MkAdopt(set));
  // The sharer carries the model's address as an integer, and it is the manager's one link to the
  // model. The model is declared first so that it outlives both of them.
  MkSharedData sharer(nullptr, reinterpret_cast<std::intptr_t>(&model));
  {
    // Construction with a sharer enters the manager as the client for kControlType, and its
    // destruction takes that entry out again, as the check after this block shows.
    MkNotationMgr manager(nullptr, 0, nullptr, nullptr, &sharer);
    EXPECT_EQ(sharer.ClientForKind(MkNotationMgr::kControlType), &manager);
    EXPECT_EQ(manager.GetNotations(), nullptr);
    EXPECT_EQ(manager.NotationNameList(), nullptr);
    MkHandle name("A");
    // With no set at all the lookup behaves as for an unknown name, so callers need not test for a
    // set first.
    EXPECT_EQ(manager.GetNotationIdKind(&name), 777);
    // Without a set a notation is not taken over.
    std::unique_ptr<MkNotation> stray(manager.NewNotation());
    EXPECT_EQ(stray->GetNumber(), 777);
    // A refused notation stays with the caller, which is why it is held in a unique_ptr. After a
    // successful AddNotation the same unique_ptr would delete it a second time.
    EXPECT_FALSE(manager.AddNotation(stray.get()));

    manager.Machine(MkNotationMgr::kCmdParseFailed);
    // A failed parse is passed on to the public notations but leaves this manager without a set.
    // The model's set is picked up on completion.
    EXPECT_EQ(manager.GetNotations(), nullptr);
    manager.Machine(MkNotationMgr::kCmdParseComplete);
    EXPECT_EQ(manager.GetNotations(), set);
    manager.Machine(1101);  // ignored
    // The two parse commands arrive in the order they were sent, and 1101 is missing because it is
    // not forwarded.
    EXPECT_EQ(publicNotations.commands, (std::vector<std::int32_t>{1505, 1509}));
  }
  // The manager left its sharer and never deleted the model's set.
  EXPECT_EQ(sharer.ClientForKind(MkNotationMgr::kControlType), nullptr);
  EXPECT_EQ(model.GetNotationSet(), set);
  EXPECT_EQ(set->Count(), 1);
}

TEST(MkNotationMgrTest, AParseManagersOwnSetGoesWithItUnlessHandedOver) {
  // Without a global public notation manager the commands and registrations go nowhere.
  std::unique_ptr<MkNotationMgr> manager(NewParseManager());
  Declare(*manager, "B", 778, "-//B//EN");
  manager->Machine(MkNotationMgr::kCmdParseComplete);  // no sharer: the set stays
  EXPECT_EQ(manager->GetNotations()->Count(), 1);
  manager.reset();  // the sanitizer build reports the set if it stayed behind
}

TEST(MkNotationSetTest, NameListsStartWithNoneAndNameEachNotationOnce) {
  MkNotationSet set;
  set.Init();
  std::unique_ptr<MkIList> empty(set.NameList());
  // Even an empty set gives a list of one name, so the first real notation is found at position 2.
  // The caller owns the list.
  EXPECT_EQ(NotationsNames(empty.get()), std::vector<std::string>{"None"});
  EXPECT_EQ(empty->ObjectAt(1), nullptr);

  auto* first = new MkNotation(1000);
  first->SetName(MkMake<MkHandle>("gif"));
  first->ReplaceText(MkMake<MkHandle>("first"), 779);
  auto* second = new MkNotation(1001);
  second->SetName(MkMake<MkHandle>("gif"));
  second->ReplaceText(MkMake<MkHandle>("second"), 779);
  auto* third = new MkNotation(1002);
  third->SetName(MkMake<MkHandle>("tiff"));
  set.Add(first);
  set.Add(second);
  set.Add(third);
  MkHandle gif("gif"), upper("GIF");
  // Of two notations with one name the one added first is found. The comparison respects case, and
  // a null name gives null.
  EXPECT_EQ(set.FindByName(&gif), first);
  EXPECT_EQ(set.FindByName(&upper), nullptr);
  EXPECT_EQ(set.FindByName(nullptr), nullptr);
  // Valid positions are 1 to 3 here. Both neighbours, 0 and 4, give null instead of failing.
  EXPECT_EQ(set.GetAt(0), nullptr);
  EXPECT_EQ(set.GetAt(4), nullptr);
  std::unique_ptr<MkIList> names(set.NameList());
  // The second "gif" is skipped, so three notations give two names after "None". A list position
  // therefore can't be turned into a set position by subtracting 1: "tiff" is third in both.
  EXPECT_EQ(NotationsNames(names.get()), (std::vector<std::string>{"None", "gif", "tiff"}));
  EXPECT_EQ(names->ObjectAt(2), nullptr);
}

TEST(MkNotationSetTest, ASetStoredAndReadBackKeepsItsNotationsInOrder) {
  MkNotationSet set;
  set.Init();
  EXPECT_EQ(Hex([&] {
              MemoryStream empty;
              empty.WriteObject(&set);
              return empty.Bytes();
            }()),
            "21 00 00 00 C4 00 00 00 00 00");
  // The repeated name is deliberate: NameList merges equal names, but the stored form must keep
  // both notations.
  const char* names[] = {"gif", "cgm", "gif"};
  for (int i = 0; i < 3; ++i) {
    auto* notation = new MkNotation(static_cast<std::uint16_t>(1000 + i));
    notation->SetName(MkMake<MkHandle>(names[i]));
    notation->ReplaceText(MkMake<MkHandle>(std::string("text") + names[i]), i == 1 ? 778 : 779);
    set.Add(notation);
  }
  MemoryStream stream;
  stream.WriteObject(&set);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  // The reader must use up exactly what the writer produced, or an object stored after the set
  // would be read from the wrong place.
  EXPECT_TRUE(stream.AtEnd());
  auto* read = vcast<MkNotationSet>(object.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read->GetAt(i + 1)->GetClassInfo(), MkNotation::ClassRecord());
    EXPECT_EQ(read->GetAt(i + 1)->GetNumber(), 1000 + i);
    EXPECT_EQ(NotationsText(read->GetAt(i + 1)->GetName()), names[i]);
  }
  EXPECT_EQ(read->GetAt(2)->GetIdKind(), 778);
  // Writing the copy again compares what the loop above does not look at, such as the notation
  // texts.
  MemoryStream again;
  again.WriteObject(read);
  EXPECT_EQ(Hex(again.Bytes()), Hex(stream.Bytes()));

  // Reading appends to the notations there are; what is not a notation is dropped.
  MkNotationSet into;
  into.Init();
  into.Add(new MkNotation(1));
  MemoryStream mixed(FromHex("02 00 00 00 16 00 00 00 21 00 00 00 BA 00 01 00 00 00 78"));
  into.Read(mixed);
  EXPECT_EQ(into.Count(), 1);
  // The first six bytes are what WriteObject puts ahead of an object's contents. Read expects the
  // contents alone, so they are cut off.
  MemoryStream whole(stream.Bytes().substr(6));
  into.Read(whole);
  // The one notation already there plus the three read make 4, and the old one keeps position 1.
  EXPECT_EQ(into.Count(), 4);
  EXPECT_EQ(into.GetAt(1)->GetNumber(), 1);
}

TEST(MkNotationSetTest, TheDtdModelStoresItsNotationSet) {
  MkEddInfo model;
  model.Init();
  auto* set = new MkNotationSet;
  set->Init();
  auto* notation = new MkNotation(1000);
  notation->SetName(MkMake<MkHandle>("gif"));
  set->Add(notation);
  model.SetNotationSet(MkAdopt(set));
  MemoryStream stream;
  stream.WriteObject(&model);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  auto* read = vcast<MkEddInfo>(object.get());
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetNotationSet(), nullptr);
  ASSERT_EQ(read->GetNotationSet()->Count(), 1);
  EXPECT_EQ(NotationsText(read->GetNotationSet()->GetAt(1)->GetName()), "gif");
  // Separately from the model, the object factory must be able to make a set from its class id.
  // The caller owns what it makes.
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kNotationSet));
  EXPECT_NE(vcast<MkNotationSet>(made.get()), nullptr);
}

}  // namespace
