// The file manager: one read at a time, with requests made during a read run after it; the end
// of a read told to every controller waiting for that reference and to no other; controllers and
// references that go while they wait are never called; documents whose DTD models have the same
// name share one model; the save flags; the pending generation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/files/MkStartReadEvnt.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"
#include "tests/foundation/files/MkFileReadTestSupport.h"

namespace {

class MkFileManagerTest : public ::testing::Test {
 protected:
  MkFileManager& files() { return installed.files; }
  InstalledFileManager installed;
  TestDocument doc;
  std::vector<std::string> log;
};

TEST_F(MkFileManagerTest, TwoReadsRequestedAtOnceRunOneAfterTheOther) {
  ScriptedRef first("first", &log);
  ScriptedRef second("second", &log);
  RecordingController other;
  // The second request comes while the first read runs, with its own controller.
  first.during = [&] { second.RequestRead(&other); };

  first.RequestRead(&doc);
  EXPECT_EQ(log, (std::vector<std::string>{"start first", "end first"}));
  EXPECT_FALSE(files().IsBusy());

  InstalledFileManager::DrainAll();
  EXPECT_EQ(log, (std::vector<std::string>{"start first", "end first", "start second", "end second"}));
  // The deferred request kept its data.
  EXPECT_EQ(second.reader, &other);
  EXPECT_FALSE(files().IsBusy());
}

TEST_F(MkFileManagerTest, ACompletionReachesEveryControllerWaitingForThatReference) {
  ScriptedRef chapter("chapter");
  ScriptedRef appendix("appendix");
  RecordingController a, b, c;
  files().AddPair(&chapter, &a);
  files().AddPair(&appendix, &c);
  files().AddPair(&chapter, &b);

  chapter.RequestRead(&doc);
  EXPECT_EQ(a.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadComplete}));
  EXPECT_EQ(b.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadComplete}));
  // Each receives its own copy of the event, naming the reference.
  EXPECT_EQ(a.eventRefs, (std::vector<vinstance*>{&chapter}));
  EXPECT_EQ(b.eventRefs, (std::vector<vinstance*>{&chapter}));
  EXPECT_TRUE(c.received.empty());
  EXPECT_EQ(files().WaitingCount(), 1);

  // Told once: a second read of the same reference finds nobody waiting.
  chapter.RequestRead(&doc);
  EXPECT_EQ(a.received.size(), 1u);

  appendix.outcome = MkFileManager::kCmdReadFailed;
  appendix.RequestRead(&doc);
  EXPECT_EQ(c.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadFailed}));
  EXPECT_EQ(files().WaitingCount(), 0);
}

TEST_F(MkFileManagerTest, TheControllerBuildsItsSubControllersWhenItsDocumentIsRead) {
  ScriptedRef own("own");
  own.documents = 1;
  // The sub-controllers the document builds register for the reference and are told at once.
  RecordingController built;
  doc.onFileRead = [&](std::int32_t) { files().AddPair(&own, &built); };
  own.RequestRead(&doc);
  EXPECT_EQ(doc.filesRead, 1);
  EXPECT_EQ(built.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadComplete}));

  // A file the document refers to is read for it without building its controllers again.
  ScriptedRef referenced("referenced");
  referenced.RequestRead(&doc);
  EXPECT_EQ(doc.filesRead, 1);

  // A failed read builds nothing.
  ScriptedRef broken("broken");
  broken.documents = 1;
  broken.outcome = MkFileManager::kCmdReadFailed;
  broken.RequestRead(&doc);
  EXPECT_EQ(doc.filesRead, 1);
}

TEST_F(MkFileManagerTest, AFailedReadRefusesRequestsWithAParseRequestUntilCleared) {
  ScriptedRef broken("broken", &log);
  broken.outcome = MkFileManager::kCmdReadFailed;
  broken.RequestRead(&doc);
  EXPECT_TRUE(files().LastReadFailed());

  ScriptedRef fragment("fragment", &log);
  RecordingController waiting;
  files().AddPair(&fragment, &waiting);
  fragment.RequestReadWithData(&doc, MkMake<MkPParseData>(nullptr, nullptr, 0, 800, 0));
  EXPECT_EQ(waiting.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadRefused}));
  EXPECT_EQ(log, (std::vector<std::string>{"start broken", "end broken"}));

  files().Machine(MkFileManager::kCmdClearFailed);
  fragment.RequestReadWithData(&doc, MkMake<MkPParseData>(nullptr, nullptr, 0, 800, 0));
  EXPECT_EQ(log.back(), "end fragment");
  EXPECT_FALSE(files().LastReadFailed());
}

TEST_F(MkFileManagerTest, AControllerThatWentWhileWaitingIsNeverCalled) {
  ScriptedRef chapter("chapter");
  RecordingController stays;
  auto gone = std::make_unique<RecordingController>();
  files().AddPair(&chapter, gone.get());
  files().AddPair(&chapter, &stays);
  gone.reset();
  // A controller told first may delete one told later.
  auto later = std::make_unique<RecordingController>();
  files().AddPair(&chapter, later.get());
  bool deletedLater = false;
  RecordingController deleter;
  deleter.onCommand = [&](std::int32_t) {
    later.reset();
    deletedLater = true;
  };
  files().AddPair(&chapter, &deleter);

  chapter.RequestRead(&doc);
  EXPECT_TRUE(deletedLater);
  EXPECT_EQ(stays.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadComplete}));
  EXPECT_EQ(files().WaitingCount(), 0);
}

TEST_F(MkFileManagerTest, ADeferredRequestWhoseReferenceOrControllerWentIsDropped) {
  ScriptedRef first("first", &log);
  auto lostRef = std::make_unique<ScriptedRef>("lost", &log);
  auto lostDoc = std::make_unique<TestDocument>();
  ScriptedRef kept("kept", &log);
  first.during = [&] {
    lostRef->RequestRead(&doc);
    kept.RequestRead(lostDoc.get());
    kept.RequestRead(&doc);
  };
  first.RequestRead(&doc);
  lostRef.reset();
  lostDoc.reset();
  InstalledFileManager::DrainAll();
  EXPECT_EQ(log, (std::vector<std::string>{"start first", "end first", "start kept", "end kept"}));
  EXPECT_EQ(kept.reader, &doc);
}

TEST_F(MkFileManagerTest, RegistrationsOfAReferenceThatWentAreDropped) {
  RecordingController waiting;
  auto gone = std::make_unique<ScriptedRef>("gone");
  files().AddPair(gone.get(), &waiting);
  gone.reset();
  ScriptedRef other("other");
  other.RequestRead(&doc);
  EXPECT_TRUE(waiting.received.empty());
  EXPECT_EQ(files().WaitingCount(), 0);
}

// ---- DTD models ----------------------------------------------------------------------------------

TEST_F(MkFileManagerTest, TwoDocumentsWhoseModelsHaveTheSameNameShareOneModel) {
  auto* first = new NamedModel("book");
  bool secondDeleted = false;
  auto* second = new NamedModel("book", &secondDeleted);
  ScriptedRef a("a"), b("b");
  a.SetModel(first);
  b.SetModel(second);
  TestDocument otherDoc;

  a.RequestRead(&doc);
  EXPECT_EQ(a.Model(), first);
  EXPECT_EQ(files().RegisteredModel(first->GetDoctypeName()), first);

  b.RequestRead(&otherDoc);
  EXPECT_TRUE(secondDeleted);
  EXPECT_EQ(b.Model(), first);
  EXPECT_EQ(b.unbinds, 1);
  // One use per document.
  EXPECT_EQ(first->GetUseCount(), 2);

  // A model of another name keeps its own.
  auto* other = new NamedModel("article");
  ScriptedRef c("c");
  c.SetModel(other);
  c.RequestRead(&otherDoc);
  EXPECT_EQ(c.Model(), other);

  // Deleting a model takes it off the registry: it is never handed out again.
  delete first;
  EXPECT_TRUE(files().IsKnownDtdName(other->GetDoctypeName()));
  MkHandle book("book");
  EXPECT_FALSE(files().IsKnownDtdName(&book));
  delete other;
}

TEST_F(MkFileManagerTest, ASharedModelKeepsItsEntryWhenTheModelGivenUpIsDeleted) {
  auto* first = new NamedModel("book");
  ScriptedRef a("a"), b("b"), c("c");
  a.SetModel(first);
  b.SetModel(new NamedModel("book"));
  a.RequestRead(&doc);
  b.RequestRead(&doc);
  // A third document still finds the registered model.
  bool thirdDeleted = false;
  c.SetModel(new NamedModel("book", &thirdDeleted));
  c.RequestRead(&doc);
  EXPECT_TRUE(thirdDeleted);
  EXPECT_EQ(c.Model(), first);
  delete first;
}

TEST_F(MkFileManagerTest, AParsedDocumentGivesUpItsModelOnlyAfterTwoYes) {
  struct Case {
    bool first, second;
    bool shares;
  };
  for (const Case& t : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
    InstalledFileManager fresh;
    auto* loaded = new NamedModel("book");
    ScriptedRef a("a"), b("b");
    a.SetModel(loaded);
    a.RequestRead(&doc);

    bool ownDeleted = false;
    auto* own = new NamedModel("book", &ownDeleted);
    b.SetModel(own);
    b.parsed = 1;
    std::string list = "\"\"";
    for (int entry = 2; entry <= 18; ++entry) list += ", \"\"";
    ScopedResourceTree resources(R"({"Strings": {"1002": [)" + list +
                                 R"(, "Share the loaded DTD?", "Really set aside this DTD?"]}})");
    vscriptedInteraction script;
    vscriptedInteraction::Scope scope(script);
    script.ExpectYesNo("Share the loaded DTD?", t.first);
    if (t.first) script.ExpectYesNo("Really set aside", t.second);
    b.RequestRead(&doc);
    EXPECT_EQ(script.Verify(), "");
    EXPECT_EQ(ownDeleted, t.shares);
    EXPECT_EQ(b.Model(), t.shares ? loaded : own);
    if (!t.shares) delete own;
    delete loaded;
  }
}

TEST_F(MkFileManagerTest, AReferencedFileMustBringTheDocumentsOwnDtdUnlessTheModeAllowsAnother) {
  NamedModel definitions("book");
  doc.SetDefinitions(&definitions);
  struct Case {
    const char* name;
    std::int32_t mode;
    std::int32_t told;
  };
  for (const Case& t :
       {Case{"book", 801, MkFileManager::kCmdReadComplete}, Case{"other", 801, MkFileManager::kCmdReadFailed},
        Case{"other", 800, MkFileManager::kCmdReadComplete}}) {
    bool readDeleted = false;
    auto* read = new NamedModel(t.name, &readDeleted);
    ScriptedRef fragment("fragment");
    fragment.SetModel(read);
    RecordingController view;
    files().AddPair(&fragment, &view);
    auto request = MkMake<MkPParseData>(nullptr, nullptr, 0, t.mode, 0);
    request->SetFlag(1);
    fragment.RequestReadWithData(&doc, std::move(request));
    EXPECT_EQ(view.received, (std::vector<std::int32_t>{t.told})) << t.name << " " << t.mode;
    // The fragment joins the document's model when the names agree.
    EXPECT_EQ(readDeleted, std::string(t.name) == "book");
    EXPECT_EQ(fragment.Model(), readDeleted ? &definitions : read);
    // The sub-controllers are the document's own read's to build.
    EXPECT_EQ(doc.filesRead, 0);
    if (!readDeleted) delete read;
  }
}

// A referenced file that another document holds already is bound to that document's model:
// the reader of a model of the same name takes it only when it is the file's one user, and
// otherwise leaves it the model, which the other document still needs.
TEST_F(MkFileManagerTest, AReferencedFileAnotherDocumentHoldsKeepsItsModel) {
  NamedModel definitions("memo");
  doc.SetDefinitions(&definitions);
  for (const std::int32_t users : {1, 2}) {
    bool readDeleted = false;
    auto* read = new NamedModel("memo", &readDeleted);
    MkMultiFile file;
    for (std::int32_t n = 0; n < users; ++n) file.AddUser();
    ScriptedRef fragment("fragment");
    fragment.SetFields(0, 1, &file);
    fragment.SetModel(read);
    RecordingController view;
    files().AddPair(&fragment, &view);
    auto request = MkMake<MkPParseData>(nullptr, nullptr, 0, 801, 0);
    request->SetFlag(1);
    fragment.RequestReadWithData(&doc, std::move(request));
    EXPECT_EQ(view.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadComplete})) << users;
    EXPECT_EQ(readDeleted, users == 1) << users;
    EXPECT_EQ(fragment.Model(), users == 1 ? &definitions : read) << users;
    EXPECT_EQ(fragment.unbinds, users == 1 ? 1 : 0) << users;
    fragment.SetFields(0, 0, nullptr);
    if (!readDeleted) delete read;
  }
}

// ---- generation ---------------------------------------------------------------

TEST_F(MkFileManagerTest, TheGenerationRequestKeepsTheCommandAndThePendingCommand) {
  ScriptedRef ref("ref");
  for (auto [command, pending] : {std::pair{3014, 3009}, std::pair{3009, 3009}, std::pair{3114, 3114}}) {
    files().Machine(MkFileManager::kCmdGenerationRequest, MkMake<MkMachineData>(command, &ref));
    EXPECT_TRUE(files().IsGenerationPending());
    EXPECT_EQ(files().GetPendingCommand(), pending);
    files().Machine(MkFileManager::kCmdRunGeneration);
    EXPECT_FALSE(files().IsGenerationPending());
  }
}

TEST_F(MkFileManagerTest, ReadyToGenerateGoesToTheControllersEditManagerUnlessTheControllerWent) {
  auto data = MkMake<MkMachineData>(static_cast<vinstance*>(&doc));
  data->WatchObject(doc.LifeToken().Watch());
  files().Machine(MkFileManager::kCmdRunWhenReady, std::move(data));
  EXPECT_EQ(doc.editor.received, (std::vector<std::int32_t>{MkFileManager::kCmdRunWhenReady}));
  EXPECT_EQ(files().GetCurrentController(), &doc);

  auto gone = std::make_unique<TestDocument>();
  auto stale = MkMake<MkMachineData>(static_cast<vinstance*>(gone.get()));
  stale->WatchObject(gone->LifeToken().Watch());
  gone.reset();
  files().Machine(MkFileManager::kCmdRunWhenReady, std::move(stale));
  EXPECT_EQ(files().GetCurrentController(), &doc);
}

}  // namespace
