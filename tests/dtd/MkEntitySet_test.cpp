// Entity sets: the lists by type and their lookups, the stored form (links left out), the
// parameter entities dropped after the prolog, change tracking, the declarations written, the
// set named by its file, and the merge of another set with the name dialog it may ask.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkBracketEnt.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntityMergeRoot.h"
#include "dtd/MkEntityNameQueries.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkLinkEntity.h"
#include "dtd/MkSHKeyword.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/core/vexception.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

std::string EntitySetText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// The result is a bare pointer that the caller must hand on, mostly through MkAdopt. Tests that
// keep the pointer afterwards to look at the entity do so while the set still holds it.
MkShorthand* Shorthand(const char* name, std::int32_t kind = 101, const char* text = "text",
                       std::int32_t type = MkEntity::kTypeShorthand) {
  return new MkShorthand(kind, new MkHandle(name), new MkHandle(text), type, 0);
}

// The id kind is set here because the constructor takes just a name and a file. It is what makes
// the declarations test expect SYSTEM in front of the quoted file name.
MkExternalEntity* External(const char* name, std::int32_t kind = 101, const char* file = "file.gif") {
  auto* entity = new MkExternalEntity(kind, new MkHandle(name), new MkHandle(file), 0);
  entity->SetIdKind(MkExternalEntity::kIdSystem);
  return entity;
}

// Ownership passes to the caller: the tests wrap the result in a unique_ptr, except where the set
// is handed to a list item.
MkEntitySet* NewSet(const char* name) {
  return new MkEntitySet(nullptr, new MkHandle(name));
}

// The names of a list, in order.
std::vector<std::string> Names(MkEntitySet& set, std::int32_t type) {
  std::vector<std::string> names;
  // Positions in these lists start at 1. The type must be one that has a list, since ListForType
  // answers null for the others, and the entries must have names, since NameAt is dereferenced
  // without a check.
  MkIList* list = set.ListForType(type);
  for (std::int32_t p = 1; p <= list->Count(); ++p) names.push_back(*list->NameAt(p));
  return names;
}

// An entity is refused when its own list already holds the same name and kind. So a second x of
// kind 101 is turned away, while x of kind 102 and an external x of kind 101 both go in. Links are
// exempt from the rule.
TEST(MkEntitySetTest, EntitiesAreKeptByTypeAndByNameAndKind) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  EXPECT_EQ(set->HasEntities(), 0);
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("x"))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("x", 101, "other"))), 0);
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("x", 102))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("t9", 101, "nine", MkEntity::kTypeShorthandToo))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(External("x"))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("e", 101, "[eacute]", MkEntity::kTypeSData))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(new MkSHKeyword(nullptr, 619, 0))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(new MkBracketEnt(new MkHandle("b"), 0))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(new MkLinkEntity(nullptr, 0))), 1);
  EXPECT_EQ(set->AddEntity(MkAdopt(new MkLinkEntity(nullptr, 0))), 1) << "links may share a title";
  EXPECT_EQ(set->ListForType(MkEntity::kTypeLink)->Count(), 2);
  // The count is taken just before the add so that the next check isolates it. A duplicate that is
  // refused does count a change, as a later test shows, but a type that has no list does not.
  std::int32_t changes = set->GetChangeCount();
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("n", 101, "", MkEntity::kTypeNotKept))), 0);
  EXPECT_EQ(set->GetChangeCount(), changes);  // a type without a list counts nothing

  EXPECT_EQ(Names(*set, 2), (std::vector<std::string>{"x", "x", "t9"}));
  EXPECT_EQ(set->ListForType(9), set->ListForType(2));
  EXPECT_EQ(set->ListForType(8), nullptr);
  EXPECT_EQ(set->ListForType(1), nullptr);
  EXPECT_EQ(set->ListForType(10), nullptr);
  // Next to its object an entry carries the entity's kind as its number and its state as its flag.
  // Position 2 is the x of kind 102, added after the refused duplicate.
  EXPECT_EQ(set->ListForType(2)->NumberAt(2), 102);
  EXPECT_EQ(set->ListForType(2)->FlagAt(1), MkEntitySet::kStateKept);
  EXPECT_EQ(EntitySetText(set->EntityAt(2, 3)->GetText()), "nine");
  EXPECT_EQ(set->EntityAt(2, 4), nullptr);
  EXPECT_EQ(set->EntityAt(8, 1), nullptr);

  // The searches look at type 3 first.
  MkHandle x("x"), upper("X");
  EXPECT_EQ(set->FindEntity(&x, 101)->GetClassInfo(), MkExternalEntity::ClassRecord());
  EXPECT_EQ(set->FindEntity(&x, 102)->GetKind(), 102);
  // Names are compared with their case, so X does not find x.
  EXPECT_EQ(set->FindEntity(&upper, 101), nullptr);
  // A probe needs just a name and a kind, so its text stays null. FindMatching answers 1 although
  // t9 stands third in its list: the result says that there is a match, not where it is.
  // TypeOfMatching tells which list holds it.
  MkShorthand nine(101, new MkHandle("t9"), nullptr, 0);
  EXPECT_EQ(set->TypeOfMatching(&nine), 2);
  EXPECT_EQ(set->FindMatching(&nine), 1);
  MkShorthand e(101, new MkHandle("e"), nullptr, 0);
  EXPECT_EQ(set->TypeOfMatching(&e), 4);
  // Both name and kind must agree: x exists with kinds 101 and 102, yet a probe of kind 103 finds
  // nothing.
  MkShorthand absent(103, new MkHandle("x"), nullptr, 0);
  EXPECT_EQ(set->TypeOfMatching(&absent), 0);
  EXPECT_EQ(set->FindMatching(&absent), 0);
  EXPECT_EQ(set->HasEntities(), 1);
}

// Lookups alternate with adds, removals and discards, misses included, so that an answer
// remembered from an earlier search would fail here. For example y is looked up before it exists,
// found once added, and gone again after the kind 102 entities are removed.
TEST(MkEntitySetTest, NamesAreFoundAsTheListsStandBetweenChanges) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  MkHandle x("x"), y("y"), p("p"), z("z");
  set->AddEntity(MkAdopt(Shorthand("x")));
  EXPECT_EQ(set->FindEntity(&x, 101)->GetClassInfo(), MkShorthand::ClassRecord());
  // Entered later, an external entity still comes first: its list is searched first.
  set->AddEntity(MkAdopt(External("x")));
  EXPECT_EQ(set->FindEntity(&x, 101)->GetClassInfo(), MkExternalEntity::ClassRecord());
  EXPECT_EQ(set->AddEntity(MkAdopt(Shorthand("x", 101, "again"))), 0);
  EXPECT_EQ(Names(*set, 2), std::vector<std::string>{"x"});
  EXPECT_EQ(set->FindEntity(&y, 102), nullptr);
  set->AddEntity(MkAdopt(Shorthand("y", 102)));
  EXPECT_EQ(set->FindEntity(&y, 102)->GetKind(), 102);
  EXPECT_EQ(set->FindEntity(&y, 101), nullptr);
  set->AddEntity(MkAdopt(External("p", 102)));
  EXPECT_NE(set->FindEntity(&p, 102), nullptr);
  set->RemoveKind102Entities();
  EXPECT_EQ(set->FindEntity(&p, 102), nullptr);
  EXPECT_EQ(set->FindEntity(&y, 102), nullptr);
  // A provisional entity can be found by name before it is committed. Discarding must therefore
  // undo the lookup as well as the list entry.
  set->AddProvisional(MkAdopt(Shorthand("z")));
  EXPECT_NE(set->FindEntity(&z, 101), nullptr);
  set->DiscardProvisional();
  EXPECT_EQ(set->FindEntity(&z, 101), nullptr);
  EXPECT_EQ(set->FindEntity(&x, 101)->GetClassInfo(), MkExternalEntity::ClassRecord());
}

TEST(MkEntitySetTest, DeclarableEntitiesLeaveLinksOut) {
  std::unique_ptr<MkEntitySet> links(NewSet("L"));
  links->AddEntity(MkAdopt(new MkLinkEntity(nullptr, 0)));
  EXPECT_EQ(links->HasEntities(), 1);
  EXPECT_EQ(links->HasDeclarableEntities(), 0);
  std::unique_ptr<MkEntitySet> sdata(NewSet("C"));
  // An SData entity counts as declarable, although WriteDeclarations puts out nothing for a set
  // that holds no other kind. A result of 1 is thus no promise that text will be written.
  sdata->AddEntity(MkAdopt(Shorthand("e", 101, "[eacute]", MkEntity::kTypeSData)));
  EXPECT_EQ(sdata->HasDeclarableEntities(), 1);
}

class MkEntitySetDeclarations : public ::testing::Test {
 protected:
  // A document controller that offers the XML syntax.
  class Document : public MkManager, public MkDocumentServices {
   public:
    // The syntax manager is borrowed and must outlive the document. WriteDeclarations is handed
    // this controller as its last argument, and the XML syntax is reached through it.
    explicit Document(MkDocSyntaxMgr* syntax) : m_syntax(syntax) { Init(); }
    MkEntityListMgr* GetEntityListMgr() override { return nullptr; }
    MkDocSyntaxMgr* GetDocSyntaxMgr() override { return m_syntax; }

   private:
    MkDocSyntaxMgr* m_syntax;
  };

  // xmlMgr keeps to the address of xml, so xml is declared first: it is built before the manager
  // and destroyed after it. The resources come before both for the same reason of order.
  MkEntitySetDeclarations() : xml(1), xmlMgr(nullptr, &xml, nullptr) {}

  syntaxtest::ProgramResources resources;
  MkDocSyntaxXML xml;
  MkDocSyntaxMgrXML xmlMgr;
};

TEST_F(MkEntitySetDeclarations, ExternalThenInternalTextEntitiesAreDeclared) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  set->AddEntity(MkAdopt(Shorthand("co", 101, "Company")));
  // Added after the internal entity but expected first in the output, which shows that the order
  // written follows the type lists and not the order of entry.
  set->AddEntity(MkAdopt(External("pic", 101, "a.gif")));
  set->AddEntity(MkAdopt(Shorthand("e", 101, "[eacute]", MkEntity::kTypeSData)));
  set->AddEntity(MkAdopt(new MkBracketEnt(new MkHandle("b"), 0)));
  set->AddEntity(MkAdopt(new MkLinkEntity(nullptr, 0)));
  // The flag is raised by hand so that the check after the write can show that writing the
  // declarations sets it back to 0.
  static_cast<MkEntity*>(set->ListForType(3)->ObjectAt(1))->SetFlag(1);
  Document doc(&xmlMgr);
  MemoryStream stream;
  set->WriteDeclarations(0, 0, stream, &doc);
  // A declaration starts with a line feed and ends with a carriage return, so two in a row meet as
  // \r\n while the whole text begins with a lone \n and ends with a lone \r. The SData, bracketed
  // and link entities leave no trace.
  EXPECT_EQ(stream.Bytes(), "\n<!ENTITY pic SYSTEM \"a.gif\" >\r\n<!ENTITY co \"Company\" >\r");
  EXPECT_EQ(set->EntityAt(3, 1)->GetFlag(), 0);

  std::unique_ptr<MkEntitySet> sdataOnly(NewSet("C"));
  sdataOnly->AddEntity(MkAdopt(Shorthand("e", 101, "[eacute]", MkEntity::kTypeSData)));
  MemoryStream none;
  sdataOnly->WriteDeclarations(0, 0, none, &doc);
  EXPECT_EQ(none.Bytes(), "");
}

TEST(MkEntitySetTest, TheStoredFormHoldsFiveListsAndLeavesLinksOut) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  auto* external = External("pic");
  auto* shorthand = Shorthand("co");
  auto* keyword = new MkSHKeyword(new MkHandle("INCLUDE"), 619, 0);
  // The handle given to the constructor is the keyword's text, not its name, so the name k is set
  // separately before the entity is added.
  keyword->SetName(MkMake<MkHandle>("k"));
  set->AddEntity(MkAdopt(external));
  set->AddEntity(MkAdopt(shorthand));
  set->AddEntity(MkAdopt(keyword));
  set->AddEntity(MkAdopt(new MkLinkEntity(nullptr, 0)));
  std::string bytes = Stored(set.get());
  // 33, 166; no children; the name "S"; type 3: one; types 2 and 9: one; type 4: none; type 5:
  // one; type 6: none.
  EXPECT_EQ(Hex(bytes),
            Hex(FromHex("21 00 00 00 A6 00 00 00 00 00 21 00 00 00 BA 00 01 00 00 00 53 01 00 00 00") +
                Stored(external) + FromHex("01 00 00 00") + Stored(shorthand) +
                FromHex("00 00 00 00 01 00 00 00") + Stored(keyword) + FromHex("00 00 00 00")));

  MemoryStream stream(bytes);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  EXPECT_TRUE(stream.AtEnd());
  auto* read = vcast<MkEntitySet>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(EntitySetText(read->GetName()), "S");
  // The link was in the set when it was stored, but its list comes back empty. The list itself
  // exists, so asking for its count is valid on a set that was just read.
  EXPECT_EQ(read->ListForType(7)->Count(), 0);
  EXPECT_EQ(read->EntityAt(3, 1)->GetClassInfo(), MkExternalEntity::ClassRecord());
  EXPECT_EQ(read->EntityAt(2, 1)->GetClassInfo(), MkShorthand::ClassRecord());
  EXPECT_EQ(read->EntityAt(5, 1)->GetClassInfo(), MkSHKeyword::ClassRecord());
  // Entries that were read carry kStateRead where added ones carry kStateKept. Storing the set
  // again still yields the same bytes, so this state is not part of the stored form.
  EXPECT_EQ(read->ListForType(2)->FlagAt(1), MkEntitySet::kStateRead);
  EXPECT_EQ(Hex(Stored(read)), Hex(bytes));

  // A set without a name stores the null object; the factory builds one for 166.
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kEntitySet));
  auto* empty = vcast<MkEntitySet>(made.get());
  ASSERT_NE(empty, nullptr);
  // After the null name come the counts of the five stored lists, all zero: 5 counts of 4 bytes
  // make the 20 zero bytes.
  EXPECT_EQ(Hex(Stored(empty)),
            Hex(FromHex("21 00 00 00 A6 00 00 00 00 00 16 00 00 00") + std::string(5 * 4, '\0')));
  EXPECT_EQ(empty->AddEntity(MkAdopt(Shorthand("x"))), 1);  // a factory-made set takes entities at once
}

TEST(MkEntitySetTest, ReadingKeepsTheSectionDropsNonEntitiesAndRepeats) {
  auto* asExternal = Shorthand("s");  // an internal entity stored in the external section
  std::string entity = Stored(asExternal);
  // The entity was made just for its stored bytes. It was never adopted by a set, so it has to be
  // deleted here.
  MkObject::Delete(asExternal);
  // The external section claims four objects: the entity, the same entity again, a null object and
  // a handle, which is no entity. Just the first survives. The 16 zero bytes at the end are the
  // counts of the four remaining lists, and all of it must be consumed for the stream to stand at
  // its end.
  std::string bytes = FromHex("21 00 00 00 A6 00 00 00 00 00 16 00 00 00 04 00 00 00") + entity + entity +
                      FromHex("16 00 00 00 21 00 00 00 BA 00 01 00 00 00 78") +
                      FromHex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  MemoryStream stream(bytes);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  EXPECT_TRUE(stream.AtEnd());
  auto* read = vcast<MkEntitySet>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetName(), nullptr);
  // The section an entity is read from decides its list: this one is a shorthand, which AddEntity
  // would put in list 2, yet it stays in list 3.
  EXPECT_EQ(Names(*read, 3), std::vector<std::string>{"s"});
  EXPECT_EQ(Names(*read, 2), std::vector<std::string>{});

  // A damaged count is refused rather than read on.
  MemoryStream damaged(FromHex("21 00 00 00 A6 00 00 00 00 00 16 00 00 00 FF FF FF 7F"));
  // The count reads as 0x7FFFFFFF, the largest signed 32-bit value, with no data behind it. The
  // unique_ptr would take the object if the read returned one instead of throwing.
  EXPECT_THROW(std::unique_ptr<MkBasicData>(damaged.ReadObject()), vargumentError);
}

TEST(MkEntitySetTest, ParameterEntitiesGoExceptKeywordsAndLinks) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  set->AddEntity(MkAdopt(External("p", 102)));
  set->AddEntity(MkAdopt(External("g", 101)));
  set->AddEntity(MkAdopt(Shorthand("p", 102)));
  set->AddEntity(MkAdopt(Shorthand("g", 101)));
  set->AddEntity(MkAdopt(Shorthand("p", 102, "[x]", MkEntity::kTypeSData)));
  auto* keyword = new MkSHKeyword(new MkHandle("INCLUDE"), 619, 0);
  keyword->SetName(MkMake<MkHandle>("p"));
  // The keyword, the bracketed entity and the link are all given kind 102, so their kind cannot
  // explain who stays. The bracketed one goes, the keyword and the link remain as the same
  // objects.
  keyword->SetKind(102);
  set->AddEntity(MkAdopt(keyword));
  auto* bracketed = new MkBracketEnt(new MkHandle("b"), 0);
  bracketed->SetName(MkMake<MkHandle>("p"));
  bracketed->SetKind(102);
  set->AddEntity(MkAdopt(bracketed));
  auto* link = new MkLinkEntity(nullptr, 0);
  link->SetKind(102);
  set->AddEntity(MkAdopt(link));
  set->RemoveKind102Entities();
  EXPECT_EQ(Names(*set, 3), std::vector<std::string>{"g"});
  EXPECT_EQ(Names(*set, 2), std::vector<std::string>{"g"});
  EXPECT_EQ(set->ListForType(4)->Count(), 0);
  EXPECT_EQ(set->ListForType(6)->Count(), 0);
  EXPECT_EQ(set->EntityAt(5, 1), keyword);
  EXPECT_EQ(set->EntityAt(7, 1), link);
}

TEST(MkEntitySetTest, ChangesAreTheSetsOwnOrItsEntities) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  EXPECT_FALSE(set->IsChanged());
  auto* shorthand = Shorthand("co");
  set->AddEntity(MkAdopt(shorthand));
  EXPECT_TRUE(set->IsChanged());
  set->ClearChanged();
  EXPECT_FALSE(set->IsChanged());
  // This changes the entity and not the set, yet the set reports itself changed. ClearChanged has
  // to reset the entities' counts along with its own, or the set would stay changed after a save.
  shorthand->SetText(MkMake<MkHandle>("Other"));
  EXPECT_TRUE(set->IsChanged());
  set->ClearChanged();
  EXPECT_EQ(shorthand->GetChangeCount(), 0);
  EXPECT_FALSE(set->IsChanged());
  // A refused entity still counts a change on the set.
  set->AddEntity(MkAdopt(Shorthand("co")));
  EXPECT_TRUE(set->IsChanged());
}

TEST(MkEntitySetTest, ExternalFlagsAreSetOnExternalEntitiesOnly) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  auto* external = External("pic");
  auto* shorthand = Shorthand("co");
  set->AddEntity(MkAdopt(external));
  set->AddEntity(MkAdopt(shorthand));
  set->SetExternalFlags(1);
  EXPECT_EQ(external->GetFlag(), 1);
  EXPECT_EQ(shorthand->GetFlag(), 0);
  set->SetExternalFlags(0);
  EXPECT_EQ(external->GetFlag(), 0);
}

TEST(MkEntitySetTest, AFilesSetIsNamedByTheFilesTitle) {
  MkMultiFile file;
  file.Init();
  file.SetFileSpec("/docs/chapters/ch1.ent");
  // The set refers to the file it is given, so the file is declared first and outlives it.
  std::unique_ptr<MkEntitySet> set(NewSet("Untitled"));
  set->SetOwnerFile(&file);
  EXPECT_EQ(set->GetOwnerFile(), &file);
  EXPECT_EQ(EntitySetText(set->GetName()), "ch1.ent");
  file.AddCopy();
  file.AddCopy();
  // The file is set again after the two copies so that the name is taken from its new title. With
  // two copies the title ends in ":(2)"; the other file below, with a single copy, keeps the plain
  // name.
  set->SetOwnerFile(&file);
  EXPECT_EQ(EntitySetText(set->GetName()), "ch1.ent:(2)");
  MkMultiFile single;
  single.Init();
  single.SetFileSpec("/docs/chapters/ch1.ent");
  single.AddCopy();
  std::unique_ptr<MkHandle> title(single.GetTitle());
  EXPECT_EQ(EntitySetText(title.get()), "ch1.ent");
}

TEST(MkEntitySetTest, TheDocumentsSetListStoresEntitySets) {
  MkDocEntSet sets;
  sets.Init();
  MkEntitySet* set = NewSet("Doc EntitySet");
  set->AddEntity(MkAdopt(External("pic")));
  // The set goes into the item as a bare pointer and is not deleted here. Its entity must survive
  // the round trip through the stream along with the list that holds it.
  sets.GetSetList()->Append(new MkItem(std::make_unique<std::string>("Doc EntitySet"), 0, 1, set));
  MemoryStream stream;
  stream.WriteObject(&sets);
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  auto* read = vcast<MkDocEntSet>(object.get());
  ASSERT_NE(read, nullptr);
  auto* readSet = vcast<MkEntitySet>(static_cast<MkBasicData*>(read->LastSet()));
  ASSERT_NE(readSet, nullptr);
  EXPECT_EQ(Names(*readSet, 3), std::vector<std::string>{"pic"});
}

// The name dialog, scripted: each run answers the next name, or cancels when there is none.
class ScriptedNames : public MkEntityNameQueries {
 public:
  class ScriptedDialog : public Dialog {
   public:
    explicit ScriptedDialog(ScriptedNames& owner) : m_owner(owner) {}
    // Counting in the destructor shows that the merge releases its dialog, also when a cancel
    // leaves the merge by an exception.
    ~ScriptedDialog() override { ++m_owner.closed; }
    // Takes the next answer off the queue, so the answers "logo" and "logo2" serve two runs and a
    // third would be a cancel. The name chosen stays in m_current for GetEntName, which makes a
    // new handle for the caller to own.
    bool RunModal() override {
      if (m_owner.answers.empty()) return false;
      m_current = m_owner.answers.front();
      m_owner.answers.pop_front();
      return true;
    }
    void SetErrorText(std::string_view text) override { m_owner.errors.emplace_back(text); }
    MkHandle* GetEntName() override { return new MkHandle(m_current); }

   private:
    ScriptedNames& m_owner;
    std::string m_current;
  };

  // Being installed lasts exactly as long as this object does. A test without one runs the merge
  // with no name dialog at all.
  ScriptedNames() { Install(this); }
  ~ScriptedNames() override { Remove(this); }
  Dialog* NewNameDialog(const MkHandle* name, const MkHandle* text, std::int32_t type) override {
    opened.push_back(EntitySetText(name) + "|" + EntitySetText(text) + "|" + std::to_string(type));
    return new ScriptedDialog(*this);
  }

  std::deque<std::string> answers;
  std::vector<std::string> opened;
  std::vector<std::string> errors;
  int closed = 0;
};

// Stands in for the document being merged into: it supplies a recognisable key for the copies and
// notes renames as "old>new" instead of changing any references.
class RecordingRoot : public MkEntityMergeRoot {
 public:
  std::intptr_t DefinitionKey() override { return 4242; }
  void RenameEntityReferences(const MkHandle* oldName, const MkHandle* newName) override {
    renames.push_back(EntitySetText(oldName) + ">" + EntitySetText(newName));
  }
  std::vector<std::string> renames;
};

class MkEntitySetMerge : public ::testing::Test {
 protected:
  MkEntitySetMerge() : destination(NewSet("doc")), source(NewSet("ch1")) {}
  std::unique_ptr<MkEntitySet> destination;
  std::unique_ptr<MkEntitySet> source;
  RecordingRoot root;
};

TEST_F(MkEntitySetMerge, FreeNamesAreAddedAsCopiesOfTheirClassKeyedToTheDocument) {
  ScriptedNames names;  // asked nothing
  auto* logo = External("logo");
  logo->SetDataKind(MkExternalEntity::kDataNData);
  logo->SetNotationName(MkMake<MkHandle>("gif"));
  auto* pi = Shorthand("pi", 101, "do it");
  pi->SetDataTextCode(MkShorthand::kDataPI);
  source->AddEntity(MkAdopt(logo));
  source->AddEntity(MkAdopt(pi));
  source->AddEntity(MkAdopt(Shorthand("e", 101, "[x]", MkEntity::kTypeSData)));  // not merged
  // Starts the change count at zero, since the exact total is checked after the merge.
  destination->ClearChanged();
  destination->MergeFrom(source.get(), &root);

  auto* copied = vcast<MkExternalEntity>(destination->EntityAt(3, 1));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, logo);
  // The notation name and data kind set above take part in this comparison, so a copy that lost
  // them would differ. The key is checked apart, and the merge sets it on the source's entity too,
  // not just on the copy.
  EXPECT_EQ(Hex(Stored(copied)), Hex(Stored(logo)));
  EXPECT_EQ(copied->GetKey(), 4242);
  EXPECT_EQ(logo->GetKey(), 4242);
  auto* copiedPi = vcast<MkShorthand>(destination->EntityAt(2, 1));
  ASSERT_NE(copiedPi, nullptr);
  EXPECT_EQ(copiedPi->GetDataTextCode(), 11);
  EXPECT_EQ(destination->ListForType(4)->Count(), 0);
  EXPECT_EQ(destination->ListForType(3)->FlagAt(1), MkEntitySet::kStateKept);
  // A commit counts the entries already kept as well as the new ones. After the external entities
  // it finds logo alone, which makes 1; after the internal ones it finds logo and pi, which makes
  // 2 more.
  EXPECT_EQ(destination->GetChangeCount(), 1 + 2);  // one per entry at each of the two commits
  EXPECT_TRUE(names.opened.empty());
  EXPECT_TRUE(root.renames.empty());
}

TEST_F(MkEntitySetMerge, AnEntityTheDocumentHoldsIsSkipped) {
  ScriptedNames names;
  destination->AddEntity(MkAdopt(External("logo", 101, "old.gif")));
  source->AddEntity(MkAdopt(External("logo", 101, "new.gif")));
  // Same type, name and kind means that the entity is taken as already present, even though the
  // files differ. The document's own version wins and nobody is asked.
  destination->MergeFrom(source.get(), &root);
  EXPECT_EQ(destination->ListForType(3)->Count(), 1);
  EXPECT_EQ(EntitySetText(destination->EntityAt(3, 1)->GetText()), "old.gif");
  EXPECT_TRUE(names.opened.empty());
}

// Showing a referenced file merges its set: when that brings nothing new, the document is not
// changed by it (and is not to be saved for it).
TEST_F(MkEntitySetMerge, AMergeThatAddsNothingCountsNoChange) {
  ScriptedNames names;
  destination->AddEntity(MkAdopt(External("logo", 101, "logo.gif")));
  destination->AddEntity(MkAdopt(Shorthand("co", 101, "ACME")));
  source->AddEntity(MkAdopt(External("logo", 101, "logo.gif")));
  destination->ClearChanged();
  destination->MergeFrom(source.get(), &root);
  // Commits count entries that were already kept, so a merge that added nothing must not count
  // them here.
  EXPECT_FALSE(destination->IsChanged()) << "the one it holds already";
  std::unique_ptr<MkEntitySet> empty(NewSet("ch2"));
  destination->MergeFrom(empty.get(), &root);
  EXPECT_FALSE(destination->IsChanged()) << "an empty set";
  EXPECT_EQ(destination->ListForType(3)->Count(), 1);
  source->AddEntity(MkAdopt(Shorthand("pi", 101, "3.14")));
  destination->MergeFrom(source.get(), &root);
  EXPECT_TRUE(destination->IsChanged()) << "one it did not hold";
}

TEST_F(MkEntitySetMerge, ANameTakenByAnotherTypeIsAskedAgainUntilItIsFree) {
  ScriptedNames names;
  names.answers = {"logo", "logo2"};
  destination->AddEntity(MkAdopt(Shorthand("logo", 101, "Logo")));
  auto* logo = External("logo", 101, "logo.gif");
  source->AddEntity(MkAdopt(logo));
  // The external logo clashes with an internal one. One dialog is opened and run twice: "logo" is
  // still taken and brings the error text, then "logo2" is free. References are renamed once, from
  // the first name straight to the last, and the source's entity takes the new name as well.
  destination->MergeFrom(source.get(), &root);

  EXPECT_EQ(names.opened, std::vector<std::string>{"logo|logo.gif|3"});
  EXPECT_EQ(names.errors,
            (std::vector<std::string>{"", "The entity name exists is not unique./nTry Again", ""}));
  EXPECT_EQ(names.closed, 1);
  EXPECT_EQ(EntitySetText(logo->GetName()), "logo2");
  EXPECT_EQ(root.renames, std::vector<std::string>{"logo>logo2"});
  EXPECT_EQ(Names(*destination, 3), std::vector<std::string>{"logo2"});
  EXPECT_EQ(Names(*destination, 2), std::vector<std::string>{"logo"});
  EXPECT_EQ(destination->EntityAt(3, 1)->GetKey(), 4242);
}

TEST_F(MkEntitySetMerge, ACancelTakesBackOnlyTheTypeBeingMerged) {
  ScriptedNames names;
  names.answers = {"co"};  // taken again, then the dialog is cancelled
  destination->AddEntity(MkAdopt(External("co", 101, "co.gif")));
  source->AddEntity(MkAdopt(External("pic")));
  source->AddEntity(MkAdopt(Shorthand("first")));
  source->AddEntity(MkAdopt(Shorthand("co", 101, "Company")));
  source->AddEntity(MkAdopt(Shorthand("last")));
  // The external entities are merged and committed first, so pic stays. Among the internal ones,
  // first is added provisionally, then co clashes with the external co; the answer "co" is taken
  // too, and the empty queue cancels. The exception leaves with first discarded and last not
  // added.
  EXPECT_THROW(destination->MergeFrom(source.get(), &root), vabandon);
  EXPECT_EQ(Names(*destination, 3), (std::vector<std::string>{"co", "pic"}));
  EXPECT_EQ(Names(*destination, 2), std::vector<std::string>{});
  EXPECT_EQ(names.closed, 1);
  EXPECT_TRUE(root.renames.empty());
  // The source keeps what it had; the name the user tried stays on the entity.
  EXPECT_EQ(source->ListForType(2)->Count(), 3);
}

TEST_F(MkEntitySetMerge, WithoutANameDialogAClashIsACancel) {
  destination->AddEntity(MkAdopt(Shorthand("logo")));
  source->AddEntity(MkAdopt(External("logo")));
  // No ScriptedNames is installed in this test, so there is nobody to ask for a free name and the
  // merge gives up as if the user had cancelled.
  EXPECT_THROW(destination->MergeFrom(source.get(), &root), vabandon);
  EXPECT_EQ(destination->ListForType(3)->Count(), 0);
}

TEST_F(MkEntitySetMerge, WithoutARootTheCopiesKeepTheirKeys) {
  auto* logo = External("logo");
  logo->SetKey(7);
  source->AddEntity(MkAdopt(logo));
  destination->MergeFrom(source.get(), nullptr);
  EXPECT_EQ(destination->EntityAt(3, 1)->GetKey(), 7);
  // A set merged into itself, or a missing source, adds nothing.
  destination->MergeFrom(destination.get(), &root);
  destination->MergeFrom(nullptr, &root);
  EXPECT_EQ(destination->ListForType(3)->Count(), 1);
}

TEST(MkEntitySetTest, ProvisionalEntriesAreCommittedOrDiscarded) {
  std::unique_ptr<MkEntitySet> set(NewSet("S"));
  set->AddEntity(MkAdopt(Shorthand("kept")));
  set->ClearChanged();
  // The same name is added provisionally to two lists, so the discard below must clean both while
  // leaving the kept entry alone. Adding provisionally counts no change until the commit.
  EXPECT_EQ(set->AddProvisional(MkAdopt(Shorthand("maybe"))), 1);
  EXPECT_EQ(set->AddProvisional(MkAdopt(External("maybe"))), 1);
  EXPECT_FALSE(set->IsChanged());
  EXPECT_EQ(set->ListForType(2)->FlagAt(2), MkEntitySet::kStateProvisional);
  set->DiscardProvisional();
  EXPECT_EQ(Names(*set, 2), std::vector<std::string>{"kept"});
  EXPECT_EQ(set->ListForType(3)->Count(), 0);
  set->AddProvisional(MkAdopt(Shorthand("now")));
  set->CommitProvisional();
  EXPECT_EQ(set->ListForType(2)->FlagAt(2), MkEntitySet::kStateKept);
  // Two changes for one new entity: the commit counts both entries of the list, the one kept
  // before and the one just committed. After it, a discard finds nothing provisional to remove.
  EXPECT_EQ(set->GetChangeCount(), 2);
  set->DiscardProvisional();
  EXPECT_EQ(set->ListForType(2)->Count(), 2);
}

}  // namespace
