// The entity list manager: which sets each lookup searches, the kept entity, the sets after the
// prolog, the dialogs' lists and commands (through a scripted set of dialogs), the insertions it
// hands to the edit manager, the shortcut keys, and its place in its model's client list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityDialogs.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/syntax/ProgramResources.h"

namespace {

using EntityListMgrMgr = MkEntityListMgr;
constexpr std::int32_t kGeneral = MkEntity::kKindGeneral;

// A null handle and a handle without text both come out as "(none)", so a lookup that found
// nothing fails its comparison with a readable value. An empty text stays "", which keeps the two
// cases apart.
std::string EntityListMgrText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("(none)");
}

// The result is a bare new object, which callers pass to MkAdopt at once so that the set it is
// added to takes it over.
MkEntity* EntityListMgrShorthand(const char* name, const char* text, std::int32_t kind = kGeneral,
                                 std::int32_t type = MkEntity::kTypeShorthand) {
  return new MkShorthand(kind, new MkHandle(name), new MkHandle(text), type, 0);
}

// The caller owns the set until AddEntitySet accepts it. A set that is not handed on needs a
// unique_ptr, as for the document's file set.
MkEntitySet* Set(const char* name) {
  return new MkEntitySet(nullptr, new MkHandle(name));
}

// What the edit manager is told: command and the name the data holds.
class Editor : public MkManager {
 public:
  Editor() { Init(); }
  using MkManager::Machine;
  // The data belongs to this call and is gone when it returns, so the name is copied out. Null
  // data and data without a name are both recorded as "".
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    received.emplace_back(command, data && data->GetName() ? *data->GetName() : "");
  }
  void Machine(std::int32_t command) override { received.emplace_back(command, ""); }
  std::vector<std::pair<std::int32_t, std::string>> received;
};

// One document controller: its edit manager, syntax manager, notation manager, title and file
// set, and the commands the entity list manager passes on to it.
class EntityListMgrDocument : public MkManager, public MkDocumentServices {
 public:
  // syntaxMgr and notations are given the addresses of syntax and notationSet, so those two must
  // stay declared ahead of them. The notation set is initialised only in the body, after notations
  // has its pointer.
  EntityListMgrDocument() : syntaxMgr(nullptr, &syntax, nullptr), notations(&notationSet) {
    Init();
    notationSet.Init();
  }
  MkEntityListMgr* GetEntityListMgr() override { return entities; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return &syntaxMgr; }
  MkManager* GetEditMgr() override { return &editor; }
  MkNotationMgr* GetNotationMgr() override { return &notations; }
  MkHandle* GetTitle() override { return title.get(); }
  // The list manager gets a plain pointer and the document keeps the set. While entities is null,
  // as in a document built without a fixture, the call does nothing.
  void MakeFileSetCurrent() override {
    if (entities) entities->SetCurrentEntitySet(fileSet.get());
  }
  using MkManager::Machine;
  // Only the form without data is recorded. A command sent to the list manager with data is still
  // expected to end up in this list, by its number alone.
  void Machine(std::int32_t command) override { passed.push_back(command); }

  MkDocSyntaxXML syntax{0};
  MkDocSyntaxMgrXML syntaxMgr;
  MkNotationSet notationSet;
  MkNotationMgr notations;
  Editor editor;
  std::unique_ptr<MkHandle> title = std::make_unique<MkHandle>("doc.xml");
  // This set belongs to the document and is not among the model's sets, which is why lookups
  // confined to those miss what it holds.
  std::unique_ptr<MkEntitySet> fileSet{Set("doc.xml")};
  // Not owned. Whoever builds the list manager has to set it, since the manager's constructor
  // cannot be relied on to do so.
  MkEntityListMgr* entities = nullptr;
  std::vector<std::int32_t> passed;
};

// A dialog that shows what it is given and answers what the test typed.
class FakeDialog : public MkEntityDialogs::Dialog {
 public:
  explicit FakeDialog(std::int32_t type) : type(type) {}
  // The address of identity tells one dialog from another: the tests wrap it in MkMachineData to
  // say which dialog a command is about.
  vinstance* Instance() override { return &identity; }
  std::int32_t GetType() override { return type; }
  std::int32_t GetSelection() override { return selection; }
  std::int32_t GetSetPosition() override { return setPosition; }
  MkOwner<MkHandle> GetName() override { return MkMake<MkHandle>(std::string_view(name)); }
  MkOwner<MkHandle> GetText() override { return MkMake<MkHandle>(std::string_view(text)); }
  void SetName(const MkHandle* handle) override {
    name = handle && handle->GetText() ? *handle->GetText() : "";
  }
  void SetText(const MkHandle* handle) override {
    text = handle && handle->GetText() ? *handle->GetText() : "";
  }
  // List positions count from 1. Filling the dialog selects the first row, or 0 when the list is
  // null or empty, so the manager sees a selection without the test making one.
  void Select(MkIList* list, bool readOnly) override {
    shown.clear();
    for (std::int32_t p = 1; list && p <= list->Count(); ++p) shown.push_back(*list->NameAt(p));
    this->readOnly = readOnly;
    selection = shown.empty() ? 0 : 1;
  }
  void Show() override { ++shows; }
  void Raise() override { ++raises; }
  void Close() override { ++closes; }
  void SetTitle(const MkHandle* title) override { this->title = EntityListMgrText(title); }
  // A zero character leaves the key shown before as it was. Blanking a key therefore takes a
  // space, which is what the tests expect when no row is selected.
  void ShowKeys(char setKey, char entityKey) override {
    if (setKey) this->setKey = setKey;
    if (entityKey) this->entityKey = entityKey;
  }
  // An empty field is answered with null, not with an empty handle, so that "no notation" can be
  // told from a name.
  MkOwner<MkHandle> GetNotationName() override {
    return notation.empty() ? nullptr : MkMake<MkHandle>(std::string_view(notation));
  }

  std::int32_t type;
  std::int32_t selection = 0;
  std::int32_t setPosition = 1;
  std::string name, text, title, notation;
  std::vector<std::string> shown;
  bool readOnly = false;
  int shows = 0, raises = 0, closes = 0;
  char setKey = 0, entityKey = 0;
  MkHandle identity;
};

class EntityListMgrDialogs : public MkEntityDialogs {
 public:
  // The set of dialogs is installed for as long as this object lives. A test that wants none
  // installed calls Remove itself, ahead of the destructor.
  EntityListMgrDialogs() { Install(this); }
  ~EntityListMgrDialogs() override { Remove(this); }
  // The plain pointer is noted before ownership moves to the caller. Moving the unique_ptr does
  // not move the dialog, so the pointer holds for as long as the manager keeps the dialog.
  std::unique_ptr<Dialog> NewDialog(std::int32_t type, MkManager*, MkEntityListMgr*) override {
    auto dialog = std::make_unique<FakeDialog>(type);
    made.push_back(dialog.get());
    return dialog;
  }
  FakeDialog* Last() { return made.empty() ? nullptr : made.back(); }
  std::vector<FakeDialog*> made;  // the manager owns them
};

class EntityListMgrShell : public MkShellQueries {
 public:
  EntityListMgrShell() { Install(this); }
  ~EntityListMgrShell() override { Remove(this); }
  void SetCommandTarget(MkVControl* control) override { target = control; }
  // The path is recorded and null returned, so a followed link has to cope with getting no control
  // back.
  MkVControl* OpenByName(const std::string& path) override {
    opened.push_back(path);
    return nullptr;
  }
  MkVControl* target = nullptr;
  std::vector<std::string> opened;
};

class EntityListTest : public ::testing::Test {
 protected:
  // The document must know the list manager before the parse completes: MakeFileSetCurrent goes
  // through document.entities, and with a null pointer there the current set would stay unset.
  EntityListTest() {
    document.entities = &lists;
    lists.Machine(EntityListMgrMgr::kCmdParseComplete);
  }
  MkDocEntSet* Sets() { return edd.GetDocEntSet(); }
  // The document's own set in the set pop-ups: after every file's set.
  std::int32_t OwnSet() { return Sets()->SetCount() + 1; }
  // The dialog is looked up again after opening, so the result is null when no dialogs are
  // installed. The cast relies on EntityListMgrDialogs making nothing but FakeDialog objects. Any
  // type not named in a case opens the link dialog.
  FakeDialog* Open(std::int32_t type) {
    switch (type) {
      case MkEntityDialogs::kShorthands:
        lists.OpenShorthandDialog();
        break;
      case MkEntityDialogs::kFileRefs:
        lists.OpenFileRefDialog();
        break;
      case MkEntityDialogs::kCharacters:
        lists.OpenCharDialog();
        break;
      default:
        lists.OpenLinkDialog();
        break;
    }
    return static_cast<FakeDialog*>(lists.DialogOfType(type));
  }

  syntaxtest::ProgramResources resources;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  EntityListMgrDialogs dialogs;
  EntityListMgrShell shell;
  // The cast gives the null argument the type MkSharedData*, which settles the constructor that is
  // called.
  MkSharedData model{static_cast<MkSharedData*>(nullptr)};
  MkEddInfo edd{&model};  // the model's key
  EntityListMgrDocument document;
  // Declared last so that it is destroyed first: the manager leaves its model's client list as it
  // goes, and the model, the document and the installed dialogs must still exist then.
  MkEntityListMgr lists{&document, &model};
};

TEST_F(EntityListTest, TheParseCompletionBindsTheModelsSetsAndTheFilesSet) {
  EXPECT_EQ(lists.GetDocEntSet(), edd.GetDocEntSet());
  EXPECT_EQ(lists.GetCurrentEntitySet(), document.fileSet.get());
  // Built on the same document and model but never sent kCmdParseComplete, so it shows that the
  // command does the binding and the constructor does not.
  MkEntityListMgr unbound(&document, &model);
  EXPECT_EQ(unbound.GetDocEntSet(), nullptr);
  EXPECT_EQ(unbound.GetCurrentEntitySet(), nullptr);
}

// Each entity goes to a different place: "inset" to the model's first set, "own" to the current
// set, "book.dtd" to the manager as the external subset. Every lookup is then tried with a name it
// should find and one it should miss.
TEST_F(EntityListTest, WhichSetsEachLookupSearches) {
  Sets()->AddEntityToSet(1, MkAdopt(EntityListMgrShorthand("inset", "in a set")));
  document.fileSet->AddEntity(MkAdopt(EntityListMgrShorthand("own", "in the current set")));
  lists.AddEntity(MkAdopt(EntityListMgrShorthand("book.dtd", "subset", MkEntity::kKindSpecial)));
  MkHandle inset("inset"), own("own"), subset("book.dtd"), other("other.dtd");
  EXPECT_EQ(EntityListMgrText(lists.FindEntity(&inset, kGeneral)->GetName()), "inset");
  EXPECT_EQ(lists.FindEntity(&own, kGeneral), nullptr);
  EXPECT_EQ(EntityListMgrText(lists.FindInCurrentSet(&own, kGeneral)->GetName()), "own");
  EXPECT_EQ(lists.FindInCurrentSet(&inset, kGeneral), nullptr);
  EXPECT_EQ(EntityListMgrText(lists.FindEntity(&subset, MkEntity::kKindSpecial)->GetText()), "subset");
  EXPECT_EQ(lists.FindEntity(&other, MkEntity::kKindSpecial), nullptr);
  // The name is right but the kind is not: an entity is found only when both match.
  EXPECT_EQ(lists.FindEntity(&subset, kGeneral), nullptr);
  // The texts references ask for come from either.
  EXPECT_EQ(EntityListMgrText(lists.GetEntText(&own, kGeneral)), "in the current set");
  EXPECT_EQ(EntityListMgrText(lists.GetEntText(&inset, kGeneral)), "in a set");
  // The message has to be announced to the script before the call that raises it. An unknown name
  // is both reported to the user and thrown.
  script.ExpectMessage();
  EXPECT_THROW(lists.GetEntText(&other, kGeneral), vargumentError);
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(EntityListTest, AddingEntities) {
  // A second external-subset entity replaces the first (which goes).
  EXPECT_EQ(lists.AddEntity(MkAdopt(EntityListMgrShorthand("a.dtd", "", MkEntity::kKindSpecial))), 1);
  // Both additions return 1, yet only the second name can be found afterwards: there is room for
  // one external-subset entity, not a list.
  EXPECT_EQ(lists.AddEntity(MkAdopt(EntityListMgrShorthand("b.dtd", "", MkEntity::kKindSpecial))), 1);
  MkHandle a("a.dtd"), b("b.dtd"), x("x");
  EXPECT_EQ(lists.FindEntity(&a, MkEntity::kKindSpecial), nullptr);
  EXPECT_NE(lists.FindEntity(&b, MkEntity::kKindSpecial), nullptr);
  EXPECT_EQ(lists.AddEntityToSet(1, MkAdopt(EntityListMgrShorthand("x", "1"))), 1);
  // The entity is kept in a variable so that IsKnown can look at it first; the std::move below
  // empties the variable even though the entity is refused.
  MkOwner<MkEntity> again = MkAdopt(EntityListMgrShorthand("x", "2"));
  EXPECT_TRUE(lists.IsKnown(again.get()));
  EXPECT_EQ(lists.AddEntityIfNew(1, std::move(again)), 0);
  // Unlike "x", which AddEntityToSet put into the model's first set, the new "y" is looked for in
  // the document's own set.
  EXPECT_EQ(lists.AddEntityIfNew(1, MkAdopt(EntityListMgrShorthand("y", "3"))), 1);
  EXPECT_EQ(document.fileSet->FindEntity(&x, kGeneral), nullptr);
  MkHandle y("y");
  EXPECT_NE(document.fileSet->FindEntity(&y, kGeneral), nullptr);
  // Without a current set nothing is taken.
  lists.SetCurrentEntitySet(nullptr);
  EXPECT_EQ(lists.AddEntity(MkAdopt(EntityListMgrShorthand("z", ""))), 0);
}

// One set holds "p" as both a prolog and a general entity, the other nothing but a prolog entity.
// Removing the prolog kind leaves the first set with its general "p" and makes the second
// disappear as empty.
TEST_F(EntityListTest, AfterTheProlog) {
  MkEntitySet* file = Set("a.ent");
  file->AddEntity(MkAdopt(EntityListMgrShorthand("p", "par", MkEntity::kKindProlog)));
  file->AddEntity(MkAdopt(EntityListMgrShorthand("p", "gen")));
  MkEntitySet* parameters = Set("b.ent");
  parameters->AddEntity(MkAdopt(EntityListMgrShorthand("q", "par", MkEntity::kKindProlog)));
  Sets()->AddEntitySet(file);
  Sets()->AddEntitySet(parameters);
  // The manager does not own its current set. Choosing the one about to be deleted checks that the
  // pointer is cleared, as it would otherwise dangle.
  lists.SetCurrentEntitySet(parameters);
  lists.RemoveKind102Entities();
  MkHandle a("a.ent"), b("b.ent");
  // Position 0 means the set is not there. The exact position is left open, because only its
  // survival matters.
  EXPECT_GT(Sets()->PositionOfSet(&a), 0);
  EXPECT_EQ(Sets()->PositionOfSet(&b), 0);
  MkHandle p("p");
  EXPECT_EQ(lists.FindEntity(&p, MkEntity::kKindProlog), nullptr);
  EXPECT_EQ(EntityListMgrText(lists.FindEntity(&p, kGeneral)->GetText()), "gen");
  // The current set was one of the sets and went with them.
  EXPECT_EQ(lists.GetCurrentEntitySet(), nullptr);
}

TEST_F(EntityListTest, NotationsAndFileReferenceValues) {
  auto* notation = new MkNotation(1000);
  notation->SetName(MkMake<MkHandle>("gif"));
  notation->ReplaceText(MkMake<MkHandle>("viewer"), MkExternalEntity::kIdSystem);
  document.notations.AddNotation(notation);
  auto* picture = new MkExternalEntity(kGeneral, new MkHandle("pic"), new MkHandle("a.gif"), 0);
  // The entity refers to its notation by name alone. GetNotationText goes from "pic" to "gif" and
  // from there to the notation's text, "viewer".
  picture->SetNotationName(MkMake<MkHandle>("gif"));
  Sets()->AddEntityToSet(1, MkAdopt(picture));
  MkHandle pic("pic"), none("none");
  EXPECT_EQ(EntityListMgrText(lists.GetNotationText(&pic, kGeneral)), "viewer");
  EXPECT_EQ(lists.GetNotationIdKind(&pic, kGeneral), MkExternalEntity::kIdSystem);
  // An entity that does not exist gives the unset value for a number and null for a text, without
  // a message or an exception, unlike GetEntText.
  EXPECT_EQ(lists.GetNotationIdKind(&none, kGeneral), kMkUnset);
  EXPECT_EQ(lists.GetNotationText(&none, kGeneral), nullptr);
  lists.SetEntityValues(&pic, MkMake<MkHandle>("out/a.gif"), kGeneral, 42);
  EXPECT_EQ(EntityListMgrText(vcast<MkHandle>(lists.GetEntityValue1(&pic, kGeneral))), "out/a.gif");
  EXPECT_EQ(lists.GetEntityValue2(&pic, kGeneral), 42);
  // Nothing set the flag directly: giving the entity its values raised it to 1.
  // SetExternalFlags(0) below takes it back for the next run.
  EXPECT_EQ(lists.GetEntityFlag(&pic, kGeneral), 1);
  // Setting values or text on an unknown name has no result to check; the two calls must simply
  // return and leave "pic" alone.
  lists.SetEntityValues(&none, MkMake<MkHandle>("lost"), kGeneral, 1);
  lists.SetEntityText(&none, MkMake<MkHandle>("lost"), kGeneral);
  lists.SetEntityText(&pic, MkMake<MkHandle>("b.gif"), kGeneral);
  // The qualified call reads the stored text. An external entity's own GetText answers with the
  // file it names, which depends on its identifier kind.
  EXPECT_EQ(EntityListMgrText(picture->MkEntity::GetText()), "b.gif");
  lists.SetExternalFlags(0);
  EXPECT_EQ(lists.GetEntityFlag(&pic, kGeneral), 0);
}

TEST_F(EntityListTest, TheSetPopUpListsTheFileSetsThenTheDocumentsOwn) {
  Sets()->AddEntitySet(Set("a.ent"));
  // A second set of one name is refused and stays the caller's.
  std::unique_ptr<MkEntitySet> again(Set("a.ent"));
  // The pointer is passed with get() and not release(), since a refused set, answered with 0, is
  // still the unique_ptr's to delete.
  EXPECT_EQ(Sets()->AddEntitySet(again.get()), 0);
  MkIList list;
  list.Init();
  lists.ListEntities(&list);
  // The model starts with one set and "a.ent" makes two, so the list has three rows: "a.ent"
  // second and the document's own set third.
  ASSERT_EQ(list.Count(), Sets()->SetCount() + 1);
  EXPECT_EQ(*list.NameAt(2), "a.ent");
  EXPECT_EQ(*list.NameAt(3), "doc.xml");
  EXPECT_EQ(list.ObjectAt(3), document.fileSet.get());
  // Positions up to SetCount are sets of files. The row after them, 3 in this case, is the
  // document's own and the one that can be edited.
  EXPECT_EQ(lists.IsFileSet(2), 1);
  EXPECT_EQ(lists.IsFileSet(3), 0);
}

TEST_F(EntityListTest, TheShorthandDialogAddsListsAndRefuses) {
  Sets()->AddEntityToSet(1, MkAdopt(EntityListMgrShorthand("taken", "x")));
  Sets()->AddEntityToSet(1, MkAdopt(EntityListMgrShorthand("para", "x", MkEntity::kKindProlog)));
  FakeDialog* dialog = Open(MkEntityDialogs::kShorthands);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->shows, 1);
  // Set 1 is a file's set: shown read-only, parameter entities left out.
  EXPECT_EQ(dialog->shown, std::vector<std::string>{"taken"});
  EXPECT_TRUE(dialog->readOnly);
  EXPECT_EQ(dialog->name, "taken");

  // Changing the position alone does nothing; the refresh command makes the manager read it. With
  // one set in the model the document's own is at 2, still empty and open to changes.
  dialog->setPosition = OwnSet();
  lists.Machine(EntityListMgrMgr::kCmdRefreshDialog, MkMake<MkMachineData>(dialog->Instance()));
  EXPECT_FALSE(dialog->readOnly);
  EXPECT_TRUE(dialog->shown.empty());
  EXPECT_EQ(dialog->name, "");

  dialog->name = "co";
  dialog->text = "ACME";
  lists.Machine(EntityListMgrMgr::kCmdAddShorthand);
  EXPECT_EQ(dialog->shown, std::vector<std::string>{"co"});
  EXPECT_EQ(dialog->name, "co");
  EXPECT_EQ(dialog->text, "ACME");
  MkHandle co("co");
  EXPECT_EQ(EntityListMgrText(document.fileSet->FindEntity(&co, kGeneral)->GetText()), "ACME");

  // A name is refused whether it is in the document's own set ("co") or in a file's set ("taken").
  // Each refusal costs one message, announced beforehand.
  for (const char* name : {"co", "taken"}) {
    dialog->name = name;
    script.ExpectMessage();
    lists.Machine(EntityListMgrMgr::kCmdAddShorthand);
  }
  // A name cannot begin with a digit in the XML syntax this document uses. This is the third
  // refusal, and the set still holds one shorthand.
  dialog->name = "1x";
  script.ExpectMessage();
  lists.Machine(EntityListMgrMgr::kCmdAddShorthand);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(script.Messages().size(), 3u);
  EXPECT_EQ(document.fileSet->ListForType(MkEntity::kTypeShorthand)->Count(), 1);

  // Opened again: the same dialog, shown in front.
  EXPECT_EQ(Open(MkEntityDialogs::kShorthands), dialog);
  EXPECT_EQ(dialog->shows, 2);
  EXPECT_EQ(dialog->raises, 1);
  // The dialog is read again after the command, so closing must leave the object itself in the
  // manager's hands.
  lists.Machine(EntityListMgrMgr::kCmdCloseShorthands);
  EXPECT_EQ(dialog->closes, 1);
}

TEST_F(EntityListTest, TheFileReferenceDialogAddsAnExternalEntityWithItsNotation) {
  FakeDialog* dialog = Open(MkEntityDialogs::kFileRefs);
  dialog->setPosition = OwnSet();
  dialog->name = "chap";
  dialog->notation = "gif";
  lists.Machine(EntityListMgrMgr::kCmdAddFileRef);
  MkHandle chap("chap");
  auto* entity = vcast<MkExternalEntity>(document.fileSet->FindEntity(&chap, kGeneral));
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(EntityListMgrText(entity->GetNotationName()), "gif");
  // The text field was left empty, and the entity is stored with no text at all, not with an empty
  // one.
  EXPECT_EQ(entity->MkEntity::GetText(), nullptr);
  // The entity made from the dialog carries the address of the model's MkEddInfo as its key, where
  // the entities these tests build by hand carry 0.
  EXPECT_EQ(entity->GetKey(), reinterpret_cast<std::intptr_t>(&edd));

  // Reset: the entity loses its text, the edit manager tells the references.
  entity->SetText(MkMake<MkHandle>("chap.xml"));
  dialog->text = "chap.xml";
  // The reset clears the text in both the entity and the dialog. The edit manager receives the
  // command, and the name of the entity concerned is available from GetResetFileRefName.
  lists.Machine(EntityListMgrMgr::kCmdResetFileRef);
  EXPECT_EQ(entity->MkEntity::GetText(), nullptr);
  EXPECT_EQ(dialog->text, "");
  EXPECT_EQ(EntityListMgrText(lists.GetResetFileRefName()), "chap");
  ASSERT_FALSE(document.editor.received.empty());
  EXPECT_EQ(document.editor.received.back().first, EntityListMgrMgr::kCmdResetFileRef);
}

// Three dialogs are open at once with different names, so a command that read the wrong dialog
// would send the wrong name. The before and after forms go on under their own numbers, the others
// under the edit manager's numbers.
TEST_F(EntityListTest, InsertCommandsGoToTheEditManagerWithTheName) {
  FakeDialog* files = Open(MkEntityDialogs::kFileRefs);
  FakeDialog* shorthands = Open(MkEntityDialogs::kShorthands);
  FakeDialog* characters = Open(MkEntityDialogs::kCharacters);
  files->name = "chap";
  shorthands->name = "co";
  characters->name = "eacute";
  struct Case {
    std::int32_t command;
    std::int32_t sent;
    const char* name;
  };
  const Case cases[] = {
      {EntityListMgrMgr::kCmdInsertFileRef, EntityListMgrMgr::kEditInsertFileRef, "chap"},
      {EntityListMgrMgr::kCmdInsertFileRefBefore, EntityListMgrMgr::kCmdInsertFileRefBefore, "chap"},
      {EntityListMgrMgr::kCmdInsertFileRefAfter, EntityListMgrMgr::kCmdInsertFileRefAfter, "chap"},
      {EntityListMgrMgr::kCmdInsertShorthand, EntityListMgrMgr::kEditInsertShorthand, "co"},
      {EntityListMgrMgr::kCmdInsertCharacter, EntityListMgrMgr::kEditInsertCharacter, "eacute"},
  };
  for (const Case& c : cases) {
    lists.Machine(c.command);
    ASSERT_FALSE(document.editor.received.empty());
    EXPECT_EQ(document.editor.received.back(), std::make_pair(c.sent, std::string(c.name)));
  }
  // A target the edit manager set receives them instead.
  Editor other;
  lists.SetTarget(&other);
  lists.Machine(EntityListMgrMgr::kCmdInsertShorthand);
  EXPECT_EQ(other.received.size(), 1u);
}

TEST_F(EntityListTest, AModifiedShorthandRefreshesEveryDocumentOnTheModel) {
  document.fileSet->AddEntity(MkAdopt(EntityListMgrShorthand("co", "old")));
  EntityListMgrDocument second;
  // The second manager never completes a parse and has no sets of its own. Sharing the model is
  // enough for its document's edit manager to hear of the change.
  MkEntityListMgr peer(&second, &model);
  FakeDialog* dialog = Open(MkEntityDialogs::kShorthands);
  dialog->name = "co";
  dialog->text = "new";
  lists.Machine(EntityListMgrMgr::kCmdModifyShorthand);
  MkHandle co("co");
  EXPECT_EQ(EntityListMgrText(lists.Find(&co, kGeneral)->GetText()), "new");
  EXPECT_EQ(document.editor.received.back(),
            std::make_pair(EntityListMgrMgr::kEditShorthandChanged, std::string("co")));
  ASSERT_EQ(second.editor.received.size(), 1u);
  EXPECT_EQ(second.editor.received.back(),
            std::make_pair(EntityListMgrMgr::kEditShorthandChanged, std::string("co")));
  // A name no set holds changes nothing.
  dialog->name = "gone";
  // The count for the second document stays at 1: a name that is not found sends no notice to
  // anyone.
  lists.Machine(EntityListMgrMgr::kCmdModifyShorthand);
  EXPECT_EQ(second.editor.received.size(), 1u);
}

// The character dialog lists entities of the SDATA type in the order they were added, so "eacute"
// has key 'a' and "agrave" key 'b', although the alphabet would put them the other way round.
TEST_F(EntityListTest, TheSelectionFillsTheFieldsAndTheCharacterKeys) {
  document.fileSet->AddEntity(
      MkAdopt(EntityListMgrShorthand("eacute", "e'", kGeneral, MkEntity::kTypeSData)));
  document.fileSet->AddEntity(
      MkAdopt(EntityListMgrShorthand("agrave", "`a", kGeneral, MkEntity::kTypeSData)));
  FakeDialog* dialog = Open(MkEntityDialogs::kCharacters);
  dialog->setPosition = OwnSet();
  lists.Machine(EntityListMgrMgr::kCmdRefreshDialog, MkMake<MkMachineData>(dialog->Instance()));
  // The expected key is worked out from the position of the document's own set; with one set in
  // the model that is 2, the letter 'b'.
  EXPECT_EQ(dialog->setKey, EntityListMgrMgr::KeyCodeToChar(OwnSet()));
  EXPECT_EQ(dialog->entityKey, 'a');
  dialog->selection = 2;
  lists.Machine(EntityListMgrMgr::kCmdShowSelection, MkMake<MkMachineData>(dialog->Instance()));
  EXPECT_EQ(dialog->name, "agrave");
  EXPECT_EQ(dialog->text, "`a");
  EXPECT_EQ(dialog->entityKey, 'b');
  // Without a selection the fields are emptied and the entity key becomes a space, because
  // ShowKeys would ignore a zero and leave 'b' standing.
  dialog->selection = 0;
  lists.Machine(EntityListMgrMgr::kCmdShowSelection, MkMake<MkMachineData>(dialog->Instance()));
  EXPECT_EQ(dialog->name, "");
  EXPECT_EQ(dialog->entityKey, ' ');
  // Data that holds another object reaches no dialog.
  MkHandle stranger;
  // The command names its dialog by the object in the data. An object that is no dialog's Instance
  // must be passed over without touching the open dialog.
  lists.Machine(EntityListMgrMgr::kCmdShowSelection, MkMake<MkMachineData>(&stranger));
  EXPECT_EQ(dialog->name, "");
}

TEST_F(EntityListTest, TitlesActivationLinksAndOtherCommands) {
  FakeDialog* characters = Open(MkEntityDialogs::kCharacters);
  FakeDialog* files = Open(MkEntityDialogs::kFileRefs);
  FakeDialog* links = Open(MkEntityDialogs::kLinks);
  MkHandle title("renamed.xml");
  lists.SetTitle(&title);
  EXPECT_EQ(files->title, "renamed.xml");
  EXPECT_EQ(links->title, "renamed.xml");
  // The new title goes to the file reference and link dialogs; the character dialog keeps its own.
  EXPECT_EQ(characters->title, "");
  lists.Machine(EntityListMgrMgr::kCmdActivated);
  EXPECT_EQ(shell.target, &lists);
  links->text = "other.xml";
  lists.Machine(EntityListMgrMgr::kCmdFollowLink);
  EXPECT_EQ(shell.opened, std::vector<std::string>{"other.xml"});
  // The failed parse is dealt with by the list manager itself, so it is absent from the commands
  // passed on. The two numbers after it are unknown to the manager and go to the document, with or
  // without data.
  lists.Machine(EntityListMgrMgr::kCmdParseFailed);
  lists.Machine(3056);
  lists.Machine(3057, MkMake<MkMachineData>(std::int32_t{1}));
  EXPECT_EQ(document.passed, (std::vector<std::int32_t>{3056, 3057}));
}

TEST_F(EntityListTest, WithoutDialogsNothingOpensAndTheirCommandsDoNothing) {
  // The dialogs object still exists but is no longer installed. Opening then leaves no dialog
  // behind, and commands that would read one end quietly, reaching neither the edit manager nor
  // the document.
  EntityListMgrDialogs::Remove(&dialogs);
  lists.OpenShorthandDialog();
  EXPECT_EQ(lists.DialogOfType(MkEntityDialogs::kShorthands), nullptr);
  for (std::int32_t command : {EntityListMgrMgr::kCmdAddShorthand, EntityListMgrMgr::kCmdInsertShorthand,
                               EntityListMgrMgr::kCmdModifyShorthand, EntityListMgrMgr::kCmdResetFileRef,
                               EntityListMgrMgr::kCmdCloseLinks, EntityListMgrMgr::kCmdFollowLink})
    lists.Machine(command);
  EXPECT_TRUE(document.editor.received.empty());
  EXPECT_TRUE(document.passed.empty());
}

// The codes run on without a gap: 1 to 26 for small letters, 27 to 36 for digits, 37 to 62 for
// capitals, then punctuation up to 77. The table takes the ends of each range, where an error of
// one would show.
TEST_F(EntityListTest, KeyCodes) {
  struct Case {
    char c;
    std::int32_t code;
  };
  const Case cases[] = {{'a', 1},  {'z', 26}, {'0', 27},    {'9', 36}, {'A', 37}, {'Z', 62},
                        {'!', 63}, {'"', 64}, {'\xA3', 65}, {'^', 68}, {'>', 77}, {'~', 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(EntityListMgrMgr::CharToKeyCode(c.c), c.code) << c.c;
    // Code 0 stands for "no key" and has no character to return to, so '~' is checked in one
    // direction only.
    if (c.code) {
      EXPECT_EQ(EntityListMgrMgr::KeyCodeToChar(c.code), c.c);
    }
  }
  // With two arguments the code may be in either place while the other is 0: 37 gives 'A' and 5
  // gives 'e'.
  EXPECT_EQ(EntityListMgrMgr::KeyCodeToChar(0, 37), 'A');
  EXPECT_EQ(EntityListMgrMgr::KeyCodeToChar(5, 0), 'e');
  // 78 is the first code past the table, and 0 lies before it; both give the zero character.
  EXPECT_EQ(EntityListMgrMgr::KeyCodeToChar(78), 0);
  EXPECT_EQ(EntityListMgrMgr::KeyCodeToChar(0), 0);
}

TEST_F(EntityListTest, ShortcutsNameCharactersOfTheSetsThereAreNow) {
  Sets()->AddEntitySet(Set("a.ent"));
  ASSERT_EQ(Sets()->SetCount(), 2);
  document.fileSet->AddEntity(
      MkAdopt(EntityListMgrShorthand("eacute", "e'", kGeneral, MkEntity::kTypeSData)));
  document.fileSet->AddEntity(
      MkAdopt(EntityListMgrShorthand("agrave", "`a", kGeneral, MkEntity::kTypeSData)));
  // The document's own set is the third: 'c', its second character 'b'.
  EXPECT_EQ(EntityListMgrText(lists.CharEntityForKeys('c', 'b')), "agrave");
  // 'd' is code 4, one past the document's own set at 3. The next line asks for a third character
  // in a set of two. Both give null.
  EXPECT_EQ(lists.CharEntityForKeys('d', 'a'), nullptr);
  EXPECT_EQ(lists.CharEntityForKeys('c', 'c'), nullptr);
  // A set that went moves the document's own set up; no list kept from before names it.
  Sets()->GetSetList()->DeleteAt(2);
  // With one set left in the model, the document's own has moved from 3 to 2. 'c' now names
  // nothing, and its first character is reached with 'b' and 'a'.
  EXPECT_EQ(lists.CharEntityForKeys('c', 'b'), nullptr);
  EXPECT_EQ(EntityListMgrText(lists.CharEntityForKeys('b', 'a')), "eacute");
}

TEST_F(EntityListTest, MergingAReferencedFilesEntities) {
  MkEntitySet source(nullptr, new MkHandle("other.xml"));
  source.AddEntity(MkAdopt(EntityListMgrShorthand("co", "ACME")));
  // The entities of the other file arrive in the document's current set, and "co" is looked up
  // there directly, not through the manager.
  lists.MergeEntities(&source, nullptr);
  MkHandle co("co");
  EXPECT_EQ(EntityListMgrText(document.fileSet->FindEntity(&co, kGeneral)->GetText()), "ACME");
}

TEST_F(EntityListTest, TheManagerLeavesItsModelsClientsWhenItGoes) {
  // Made with new so that its end can be timed between the two checks of the client list. It is a
  // second client of the same kind on the same model.
  auto* other = new MkEntityListMgr(&document, &model);
  EXPECT_EQ(model.GetClients()->PositionOfObject(other) > 0, true);
  delete other;
  EXPECT_EQ(model.GetClients()->PositionOfObject(other), 0);
  // With the second manager gone, asking the model by kind must give the fixture's own manager,
  // not a pointer to the deleted one.
  EXPECT_EQ(model.ClientForKind(EntityListMgrMgr::kControlType), &lists);
}

TEST(EntityListModel, AModelThatReleasesItsClientsLeavesTheManagerToItsDocument) {
  auto* model = new MkSharedData(static_cast<MkSharedData*>(nullptr));
  auto* lists = new MkEntityListMgr(nullptr, model);
  // Releasing the clients must clear the manager's pointer to the model without deleting the
  // manager. The model goes first, and the manager's destructor would otherwise try to leave the
  // client list of an object that no longer exists.
  model->ReleaseClients();
  EXPECT_EQ(lists->GetModel(), nullptr);
  model->DeleteSelf();
  delete lists;
}

}  // namespace
