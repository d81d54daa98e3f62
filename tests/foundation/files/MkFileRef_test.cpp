// File references: the stored form (every kind reads back as an unexpanded MkFileRef), reading a
// referenced file through the file manager, one file object for references that share a file,
// collapsing, saving, the end of a reference (the save on close), the user's choice of a missing
// file, and the start of a notation's application.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkFileWriteMgr.h"
#include "foundation/files/MkMemoryFileRef.h"
#include "foundation/files/MkStartReadEvnt.h"
#include "foundation/files/MkTemplateFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/files/MkFileReadTestSupport.h"
#include "tests/foundation/files/MkFileTestSupport.h"

namespace {
namespace fs = std::filesystem;

std::string FileRefReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file in the editor's own format holding a document whose DTD model is named `dtd`.
void WriteEditorFile(const std::string& path, const std::string& dtd) {
  auto* model = new MkEddInfo;
  model->Init();
  model->SetDoctypeName(MkMake<MkHandle>(std::string_view(dtd)));
  MkDataDoc doc;
  doc.Init();
  doc.SetDTDModel(model);
  MkEntitySet set(nullptr, new MkHandle("set"));
  MemoryStream stream;
  stream.WriteChar('P');
  stream.WriteObject(&doc);
  stream.WriteObject(&set);
  doc.SetDTDModel(nullptr);
  delete model;
  std::ofstream(path, std::ios::binary) << stream.Bytes();
}

std::string DtdName(MkFileRef* ref) {
  MkEddInfo* model = ref ? ref->GetDTDModel() : nullptr;
  MkHandle* name = model ? model->GetDoctypeName() : nullptr;
  return name && name->GetText() ? *name->GetText() : std::string();
}

// The application side the model asks: the documents it knows find a file that one of them has
// open already.
class Shell : public MkShellQueries {
 public:
  Shell() { Install(this); }
  ~Shell() override { Remove(this); }
  MkMultiFile* FindOpenFile(MkMultiFile* file) override {
    for (TestDocument* doc : documents)
      for (MkFileRef* ref : doc->refs)
        if (MkMultiFile* open = ref->FileIfOpenAs(file)) return open;
    return nullptr;
  }
  std::vector<TestDocument*> documents;
};

class MkFileRefTest : public ::testing::Test {
 protected:
  MkFileRefTest() {
    char pattern[] = "/tmp/fileref_test.XXXXXX";
    dir = ::mkdtemp(pattern);
    shell.documents = {&doc, &other};
  }
  ~MkFileRefTest() override { fs::remove_all(dir); }

  // A reference in `in` to the entity `entity`, listed among its references.
  MkFileRef* NewRef(TestDocument& in, const std::string& entity) {
    names.push_back(std::make_unique<MkHandle>(std::string_view(entity)));
    auto* ref = new MkFileRef(names.back().get(), 101, nullptr, 0);
    in.AddFileRef(ref);
    return ref;
  }

  // A reference in the document to dir/chapter.vko (document type "book"), read: `original`
  // is the file's bytes as written. Null when the file did not open.
  MkFileRef* ReadChapter(std::string& original) {
    const std::string path = dir + "/chapter.vko";
    WriteEditorFile(path, "book");
    original = FileRefReadBytes(path);
    doc.entities.SetText("chap", path);
    MkFileRef* ref = NewRef(doc, "chap");
    ref->RequestRead(&doc);
    return ref->GetFile() ? ref : nullptr;
  }

  std::string dir;
  InstalledFileManager installed;
  Shell shell;
  TestDocument doc;
  TestDocument other;
  std::vector<std::unique_ptr<MkHandle>> names;
};

TEST_F(MkFileRefTest, EveryKindOfReferenceReadsBackAsAnUnexpandedFileRef) {
  MkHandle name("chap");
  MkHandle text("memory"), title("title");
  MkFileRef plain(&name, 101, nullptr, 0);
  MkMemoryFileRef memory(&text, &title);
  memory.SetEntityName(&name);
  memory.SetKind(101);
  MkDocsFileRef own;
  own.Init();
  own.SetEntityNameOnly(&name);
  own.SetKind(101);
  MkEditorFile file;
  file.Init();
  own.SetExpanded(&file);
  for (MkFileRef* ref : std::vector<MkFileRef*>{&plain, &memory, &own}) {
    MemoryStream stream;
    stream.WriteObject(ref);
    // 33, class id 180; the name (33, 186, 4, "chap"); the kind 101.
    EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 B4 00 21 00 00 00 BA 00 04 00 00 00 63 68 61 70 65 00 00 00");
    std::unique_ptr<MkBasicData> back(stream.ReadObject());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetClassInfo(), MkFileRef::ClassRecord());
    auto* read = static_cast<MkFileRef*>(back.get());
    EXPECT_EQ(read->GetFile(), nullptr);
    EXPECT_EQ(read->IsExpanded(), 0);
    EXPECT_TRUE(vcast<MkHandle>(read->GetEntityName())->EqualsText("chap"));
    EXPECT_EQ(read->GetKind(), 101);
  }
  own.SetFields(0, 0, nullptr);
  // The document's reference passes the class tests of MkRef, not of MkFileRef.
  EXPECT_NE(vcast<MkRef>(&own), nullptr);
  EXPECT_EQ(vcast<MkFileRef>(static_cast<vinstance*>(&own)), nullptr);
}

TEST_F(MkFileRefTest, ACopyIsUnexpandedAndAReferenceWithoutAFileIsUnchanged) {
  MkHandle name("chap");
  MkFileRef ref(&name, 101, nullptr, 0);
  EXPECT_FALSE(ref.IsChanged());
  std::unique_ptr<MkHandle> title(ref.GetTitle());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Length(), 0);
  std::unique_ptr<MkFileRef> copy(ref.CopyRef());
  EXPECT_EQ(copy->GetEntityName(), &name);
  EXPECT_EQ(copy->GetFile(), nullptr);
}

// A template is shown under an untitled name until it is first saved; the reference tells which
// of its files do.
TEST_F(MkFileRefTest, OnlyAReferenceToATemplateTakesATemplateName) {
  MkHandle name("chap");
  MkFileRef ref(&name, 101, nullptr, 0);
  EXPECT_EQ(ref.TakeTemplateName(), 0) << "no file";
  auto editor = MkMake<MkEditorFile>();
  auto tpl = MkMake<MkTemplateFile>();
  const struct {
    MkMultiFile* file;
    std::int32_t takes;
  } cases[] = {{editor.get(), 0}, {tpl.get(), 1}};
  for (const auto& c : cases) {
    ref.SetFields(0, 1, c.file);
    EXPECT_EQ(ref.TakeTemplateName(), c.takes) << c.file->GetClassInfo()->name;
  }
  ref.SetFields(0, 0, nullptr);
}

TEST_F(MkFileRefTest, AReferenceExpandsSharesCollapsesAndSavesItsFile) {
  const std::string path = dir + "/chapter.vko";
  WriteEditorFile(path, "book");
  doc.entities.SetText("chap", path);
  other.entities.SetText("chap", path);

  // Expands: the file manager reads the file for the document.
  MkFileRef* first = NewRef(doc, "chap");
  first->RequestRead(&doc);
  MkMultiFile* file = first->GetFile();
  ASSERT_NE(file, nullptr);
  EXPECT_NE(vcast<MkEditorFile>(file), nullptr);
  EXPECT_EQ(DtdName(first), "book");
  EXPECT_EQ(file->GetUsers(), 1);
  EXPECT_FALSE(installed.files.IsBusy());

  // Shares: another document's reference to the same file takes the open file object.
  MkFileRef* second = NewRef(other, "chap");
  second->RequestRead(&other);
  EXPECT_EQ(second->GetFile(), file);
  EXPECT_EQ(file->GetUsers(), 2);
  EXPECT_TRUE(second->IsShared());
  EXPECT_EQ(second->GetDTDModel(), first->GetDTDModel());

  // Collapses: the first leaves, the file stays with the other.
  EXPECT_TRUE(first->Collapse(&doc, MkFileRef::kDetachCollapse));
  EXPECT_EQ(first->GetFile(), nullptr);
  EXPECT_TRUE(doc.refs.empty());
  EXPECT_EQ(file->GetUsers(), 1);
  EXPECT_FALSE(first->Collapse(&doc, MkFileRef::kDetachCollapse));

  // Saves: a change goes to the file on disk.
  second->GetDTDModel()->SetDoctypeName(MkMake<MkHandle>("novel"));
  second->SetModified(true);
  EXPECT_TRUE(second->IsChanged());
  EXPECT_EQ(second->Save(MkFileCmd::kSave, &other), MkSaveResult::Saved);
  EXPECT_FALSE(second->IsChanged());

  // Expanding the collapsed reference again reads what was saved.
  EXPECT_TRUE(second->Collapse(&other, MkFileRef::kDetachCollapse));
  first->RequestRead(&doc);
  doc.AddFileRef(first);
  EXPECT_EQ(DtdName(first), "novel");
  EXPECT_EQ(first->Release(&doc), 1);
  delete second;
}

TEST_F(MkFileRefTest, TheDialogsResetCollapsesOnlyTheReferencesOfTheResetEntity) {
  const std::string path = dir + "/chapter.vko";
  WriteEditorFile(path, "book");
  doc.entities.SetText("chap", path);
  doc.entities.SetText("other", path);
  MkFileRef* chap = NewRef(doc, "chap");
  MkFileRef* other = NewRef(doc, "other");
  chap->RequestRead(&doc);
  other->RequestRead(&doc);
  ASSERT_EQ(chap->GetFile(), other->GetFile());
  doc.entities.resetName = std::make_unique<MkHandle>("chap");
  EXPECT_FALSE(other->Collapse(&doc, MkFileRef::kCmdResetFileRef));
  EXPECT_NE(other->GetFile(), nullptr);
  EXPECT_TRUE(chap->Collapse(&doc, MkFileRef::kCmdResetFileRef));
  EXPECT_EQ(chap->GetFile(), nullptr);
  EXPECT_EQ(doc.refs, (std::vector<MkFileRef*>{other}));
  EXPECT_EQ(other->Release(&doc), 1);
  delete chap;
}

TEST_F(MkFileRefTest, DeletingAReferenceWhoseFileChangedAsksNothing) {
  std::string original;
  MkFileRef* ref = ReadChapter(original);
  ASSERT_NE(ref, nullptr);
  ref->SetModified(true);

  // A deletion cannot be cancelled: no question is put inside it, and nothing is saved.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  doc.RemoveFileRef(ref);
  ref->DeleteTree(reinterpret_cast<std::intptr_t>(static_cast<MkManager*>(&doc)));
  EXPECT_EQ(script.Verify(), "");
  EXPECT_TRUE(script.Log().empty());
  EXPECT_EQ(FileRefReadBytes(dir + "/chapter.vko"), original);
}

TEST_F(MkFileRefTest, ReleasingAChangedFileSavesItToThePathTheUserChose) {
  const std::string path = dir + "/chapter.vko";
  const std::string chosen = dir + "/chosen.vko";
  std::string original;
  MkFileRef* ref = ReadChapter(original);
  ASSERT_NE(ref, nullptr);
  ref->GetDTDModel()->SetDoctypeName(MkMake<MkHandle>("novel"));
  ref->SetModified(true);

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // A cancelled chooser keeps the reference and its file: the document stays open.
  script.ExpectChooser(std::nullopt);
  EXPECT_EQ(ref->Release(&doc), 0);
  ASSERT_NE(ref->GetFile(), nullptr);
  EXPECT_TRUE(ref->IsChanged());

  script.ExpectChooser(chosen);
  // A controller takes a reference off its list before the reference goes.
  doc.RemoveFileRef(ref);
  EXPECT_EQ(ref->Release(&doc), 1);
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(script.Choosers().size(), 2u);
  EXPECT_EQ(script.Choosers()[1].title, "Save This File on Close : ");
  // The chosen file holds the change; the original is as it was.
  EXPECT_EQ(FileRefReadBytes(path), original);
  ASSERT_TRUE(fs::exists(chosen));
  other.entities.SetText("chap", chosen);
  MkFileRef* check = NewRef(other, "chap");
  check->RequestRead(&other);
  EXPECT_EQ(DtdName(check), "novel");
  check->Release(&other);
}

TEST_F(MkFileRefTest, AMissingFileIsChosenAndItsPathBecomesTheEntityText) {
  const std::string chosen = dir + "/found.vko";
  WriteEditorFile(chosen, "book");
  doc.entities.SetText("chap", dir + "/missing.vko");
  MkFileRef* ref = NewRef(doc, "chap");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectChooser(chosen);
  ref->RequestRead(&doc);
  EXPECT_EQ(script.Verify(), "");
  ASSERT_EQ(script.Choosers().size(), 1u);
  EXPECT_EQ(script.Choosers()[0].title, "Open File for ref : chap");
  EXPECT_FALSE(script.Choosers()[0].save);
  EXPECT_TRUE(ref->WasChosen());
  ref->SetEntityTextToPath(&doc);
  EXPECT_EQ(fs::path(doc.entities.TextOf("chap")), fs::absolute(chosen));

  // A cancelled choice is a read without a file: the waiting controllers are told.
  MkFileRef* lost = NewRef(doc, "lost");
  doc.entities.SetText("lost", dir + "/nothing.vko");
  RecordingController view;
  installed.files.AddPair(lost, &view);
  script.ExpectChooser(std::nullopt);
  lost->RequestRead(&doc);
  EXPECT_EQ(lost->GetFile(), nullptr);
  EXPECT_EQ(view.received, (std::vector<std::int32_t>{MkFileManager::kCmdNoFile}));
  ref->Release(&doc);
  lost->Release(&doc);
}

TEST_F(MkFileRefTest, TheDocumentsOwnReferenceAsksOnceAndReadsWhenCalledBack) {
  const std::string path = dir + "/own.vko";
  WriteEditorFile(path, "book");
  auto* file = new MkEditorFile;
  file->Init();
  file->SetFileSpec(path);
  auto* own = new MkDocsFileRef;
  own->Init();
  own->SetExpanded(file);
  doc.AddFileRef(own);
  doc.onFileRead = [&](std::int32_t flag) { own->AttachTo(&doc, flag); };
  EXPECT_EQ(own->StartRead(&doc), 1);
  EXPECT_EQ(own->GetController(), &doc);
  EXPECT_EQ(doc.builds, 1);
  EXPECT_EQ(doc.TitleText(), "own.vko");
  EXPECT_EQ(file->GetCopyNumber(), 1);
  doc.RemoveFileRef(own);
  EXPECT_EQ(own->Release(&doc), 1);

  // A document whose file cannot be read fails loudly, after the waiting controllers are told.
  auto* broken = new MkEditorFile;
  broken->Init();
  broken->SetFileSpec(dir + "/absent.vko");
  auto* ref = new MkDocsFileRef;
  ref->Init();
  ref->SetExpanded(broken);
  RecordingController waiting;
  installed.files.AddPair(ref, &waiting);
  EXPECT_THROW(ref->StartRead(&doc), vargumentError);
  EXPECT_EQ(ref->GetFile(), nullptr);
  EXPECT_FALSE(installed.files.IsBusy());
  EXPECT_EQ(waiting.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadFailed}));
  delete ref;
}

// Each way an open fails carries its own reason to whoever asked to open the document: the
// document's own reference raises it, after the waiting controllers are told.
TEST_F(MkFileRefTest, AFailedOpenTellsWhy) {
  const std::string good = dir + "/good.vko";
  WriteEditorFile(good, "book");
  const std::string whole = FileRefReadBytes(good);
  ASSERT_GT(whole.size(), 20u);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  struct Case {
    const char* name;
    std::string path;
    const char* reason;
    bool unprivileged;
  };
  const Case cases[] = {
      {"a directory", dir + "/folder.vko", "Is a directory", false},
      {"an empty file", dir + "/empty.vko", "data ends at offset 0", false},
      {"a truncated file", dir + "/cut.vko", "data ends at offset", false},
      {"no read permission", dir + "/locked.vko", "Permission denied", true},
      {"a FIFO", dir + "/pipe.vko", "not a regular file", false},
  };
  fs::create_directory(cases[0].path);
  std::ofstream(cases[1].path, std::ios::binary);
  std::ofstream(cases[2].path, std::ios::binary) << whole.substr(0, whole.size() - 9);
  std::ofstream(cases[3].path, std::ios::binary) << whole;
  ASSERT_EQ(::chmod(cases[3].path.c_str(), 0200), 0);
  ASSERT_EQ(::mkfifo(cases[4].path.c_str(), 0666), 0);
  // The pipe is kept full: a reader that took it would find data and fail on it, not wait.
  const int writer = ::open(cases[4].path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const std::string block(4096, 'Z');
  while (::write(writer, block.data(), block.size()) > 0) {
  }

  for (const Case& c : cases) {
    auto* file = new MkEditorFile;
    file->Init();
    file->SetFileSpec(c.path);
    auto* own = new MkDocsFileRef;
    own->Init();
    own->SetExpanded(file);
    RecordingController waiting;
    installed.files.AddPair(own, &waiting);
    std::string text = "(opened)";
    {
      std::optional<Unprivileged> nobody;
      if (c.unprivileged) nobody.emplace();
      if (nobody && !nobody->Ok()) {
        ADD_FAILURE() << c.name << ": cannot take another identity";
        delete own;
        continue;
      }
      try {
        own->StartRead(&doc);
      } catch (const vargumentError& e) {
        text = e.Text();
      }
    }
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
    EXPECT_EQ(text.find("Fatal Parse Error"), std::string::npos) << c.name << ": " << text;
    EXPECT_EQ(own->GetFile(), nullptr) << c.name;
    EXPECT_FALSE(installed.files.IsBusy()) << c.name;
    EXPECT_EQ(waiting.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadFailed})) << c.name;
    delete own;
  }
  ::close(writer);
}

// The file manager was busy, so the document's read waited its turn and ran from the event
// loop, where a raise reaches nobody: the document is told instead, and the user with it.
TEST_F(MkFileRefTest, ADocumentsReadThatWaitedItsTurnTellsTheDocumentWhyItFailed) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  const std::string path = dir + "/absent.vko";
  auto* file = new MkEditorFile;
  file->Init();
  file->SetFileSpec(path);
  auto* own = new MkDocsFileRef;
  own->Init();
  own->SetExpanded(file);
  ScriptedRef busy("busy");
  busy.during = [&] { EXPECT_EQ(own->StartRead(&doc), 1); };
  installed.files.Machine(MkFileManager::kCmdStartRead, MkMake<MkStartReadEvnt>(&other, &busy));
  EXPECT_NE(own->GetFile(), nullptr) << "not read yet";
  EXPECT_TRUE(doc.readFailures.empty());

  script.ExpectMessage("The file \"" + path + "\" could not be opened: No such file or directory.");
  InstalledFileManager::DrainAll();
  EXPECT_EQ(doc.readFailures, std::vector<std::string>{path + ": No such file or directory"});
  EXPECT_EQ(own->GetFile(), nullptr);
  EXPECT_FALSE(installed.files.IsBusy());
  EXPECT_EQ(script.Verify(), "");
  delete own;
}

TEST_F(MkFileRefTest, NewDocumentsAreCompletedWithModelsOfNewNames) {
  std::vector<std::string> names;
  std::vector<MkDocsFileRef*> refs;
  for (int i = 0; i < 3; ++i) {
    auto* file = new MkEditorFile;
    file->Init();
    auto* own = new MkDocsFileRef;
    own->Init();
    own->SetExpanded(file);
    refs.push_back(own);
    installed.files.Machine(MkFileManager::kCmdCompleteNewDocument, MkMake<MkStartReadEvnt>(&doc, own));
    names.push_back(DtdName(own));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"10", "11", "12"}));
  EXPECT_EQ(doc.filesRead, 3);
  EXPECT_FALSE(installed.files.IsBusy());
  for (MkDocsFileRef* own : refs) EXPECT_EQ(own->Release(&doc), 1);
}

TEST_F(MkFileRefTest, ANewDocumentAskedForDuringAReadIsCompletedAfterIt) {
  auto* file = new MkEditorFile;
  file->Init();
  auto* own = new MkDocsFileRef;
  own->Init();
  own->SetExpanded(file);
  ScriptedRef busy("busy");
  RecordingController waiting;
  installed.files.AddPair(&busy, &waiting);
  // The new document comes while another read runs: it waits, in every build, as a read does.
  busy.during = [&] {
    installed.files.Machine(MkFileManager::kCmdCompleteNewDocument, MkMake<MkStartReadEvnt>(&doc, own));
    EXPECT_EQ(doc.filesRead, 0) << "completed inside the running read";
    EXPECT_EQ(installed.files.GetCurrentReference(), &busy);
  };
  installed.files.Machine(MkFileManager::kCmdStartRead, MkMake<MkStartReadEvnt>(&other, &busy));
  EXPECT_EQ(waiting.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadComplete}))
      << "the running read's end reaches its own controller";
  EXPECT_EQ(doc.filesRead, 0);

  InstalledFileManager::DrainAll();
  EXPECT_EQ(doc.filesRead, 1);
  EXPECT_EQ(DtdName(own), "10");
  EXPECT_FALSE(installed.files.IsBusy());
  EXPECT_EQ(own->Release(&doc), 1);
}

// ---- generation ----------------------------------------------------------------------------------

// Records the generations it is asked to run.
class RecordingEditorFile : public MkEditorFile {
 public:
  RecordingEditorFile() { Init(); }
  void Generate(std::int32_t command, MkManager* doc, MkFileRef* ref) override {
    generated.push_back(command);
    generatedFor = doc;
    generatedRef = ref;
  }
  std::vector<std::int32_t> generated;
  MkManager* generatedFor = nullptr;
  MkFileRef* generatedRef = nullptr;
};

// Passes each read's end to the generation's write manager, as a file-reference view does.
class ReadWaitingView : public MkManager {
 public:
  ReadWaitingView() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override {
    if (writer)
      writer->Machine(command == MkFileManager::kCmdReadComplete ? MkFileCmd::kWriteRequestDone : command);
  }
  void Machine(std::int32_t command, MkOwner<MkMachineData>) override {
    Machine(command);
  }
  MkFileWriteMgr* writer = nullptr;
};

// On 3111 the views of two external references register their reads with the write manager and
// start them; on 3110 it answers 3009, as the edit manager does.
class RegisteringEditMgr : public GeneratingEditMgr {
 public:
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    auto* writer = data ? dynamic_cast<MkFileWriteMgr*>(data->GetObject()) : nullptr;
    if (command != MkFileCmd::kRegisterReads || !writer) return;
    for (int i = 0; i < 2; ++i) {
      views[i].writer = writer;
      writer->Machine(MkFileWriteMgr::kCmdReadAdded);
      MkFileManager::Instance()->AddPair(refs[i], &views[i]);
      refs[i]->RequestRead(document);
    }
  }
  ScriptedRef* refs[2] = {};
  ReadWaitingView views[2];
  MkManager* document = nullptr;
};

class GeneratingDocument : public TestDocument {
 public:
  MkManager* GetEditMgr() override { return &registering; }
  RegisteringEditMgr registering;
};

TEST_F(MkFileRefTest, AnOutputWaitsForTwoExternalReferencesAndRunsOnceBothAreRead) {
  GeneratingDocument generating;
  ScriptedRef first("first"), second("second");
  // Each read stays open until the test ends it.
  first.outcome = 0;
  second.outcome = 0;
  generating.registering.refs[0] = &first;
  generating.registering.refs[1] = &second;
  generating.registering.document = &generating;
  auto* file = new RecordingEditorFile;
  MkFileRef own(file);

  own.GenerateFile(&generating, MkOutputCode::kHTML);
  ASSERT_NE(own.GetWriter(), nullptr);
  EXPECT_EQ(installed.files.GetCurrentReference(), &first);
  InstalledFileManager::DrainAll();
  EXPECT_TRUE(file->generated.empty());

  installed.files.Machine(MkFileManager::kCmdReadComplete);
  InstalledFileManager::DrainAll();
  // The second read ran after the first, and is still open.
  EXPECT_EQ(installed.files.GetCurrentReference(), &second);
  EXPECT_TRUE(file->generated.empty());

  installed.files.Machine(MkFileManager::kCmdReadComplete);
  EXPECT_TRUE(file->generated.empty());
  InstalledFileManager::DrainAll();
  EXPECT_EQ(file->generated, (std::vector<std::int32_t>{MkOutputCode::kHTML}));
  EXPECT_EQ(file->generatedFor, &generating);
  EXPECT_EQ(file->generatedRef, &own);
  EXPECT_TRUE(own.GetWriter()->Succeeded());

  // A failed read drops the next output.
  own.GenerateFile(&generating, MkOutputCode::kHTML);
  installed.files.Machine(MkFileManager::kCmdReadFailed);
  InstalledFileManager::DrainAll();
  installed.files.Machine(MkFileManager::kCmdReadComplete);
  InstalledFileManager::DrainAll();
  EXPECT_EQ(file->generated.size(), 1u);
  EXPECT_FALSE(installed.files.LastReadFailed());
  own.SetFields(0, 0, nullptr);
  file->DestroySelf();
}

// The generation was requested before the read it waits for failed: it is dropped, and the user
// told, instead of staying pending for whatever runs the file manager's generation next.
TEST_F(MkFileRefTest, AGenerationWhoseReadFailsLaterIsDroppedAndTold) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  GeneratingDocument generating;
  ScriptedRef first("first"), second("second");
  first.outcome = 0;
  second.outcome = 0;
  generating.registering.refs[0] = &first;
  generating.registering.refs[1] = &second;
  generating.registering.document = &generating;
  auto* file = new RecordingEditorFile;
  file->SetFileSpec(dir + "/report.vko");
  MkFileRef own(file);

  own.GenerateFile(&generating, MkOutputCode::kHTML);
  EXPECT_TRUE(installed.files.IsGenerationPending());
  installed.files.Machine(MkFileManager::kCmdReadFailed);
  InstalledFileManager::DrainAll();
  EXPECT_EQ(installed.files.GetCurrentReference(), &second);
  script.ExpectMessage(
      "The output of \"report.vko\" was not written: a file it refers to could not be read.");
  installed.files.Machine(MkFileManager::kCmdReadComplete);
  InstalledFileManager::DrainAll();
  EXPECT_FALSE(installed.files.IsGenerationPending());
  EXPECT_FALSE(installed.files.LastReadFailed());
  // A generation run asked for later finds nothing pending.
  installed.files.Machine(MkFileManager::kCmdRunGeneration);
  EXPECT_TRUE(file->generated.empty());
  EXPECT_EQ(script.Verify(), "");
  own.SetFields(0, 0, nullptr);
  file->DestroySelf();
}

TEST_F(MkFileRefTest, HTMLOutputLinksTheFileAndOtherOutputWritesTheReference) {
  auto* file = new RecordingEditorFile;
  file->SetFileSpec(dir + "/chapter.vko");
  MkHandle name("chap");
  MkFileRef ref(&name, 101, nullptr, 0);
  ref.SetFields(0, 1, file);
  MemoryStream html;
  ref.Generate(0, MkOutputCode::kHTML, html, &doc);
  EXPECT_EQ(html.Bytes(), "<A HREF=\"chapter.vko\">chap</A>\r");
  MemoryStream sgml;
  ref.Generate(0, MkOutputCode::kSGML, sgml, &doc);
  EXPECT_EQ(sgml.Bytes(), "&chap;");
  ref.SetFields(0, 0, nullptr);
  file->DestroySelf();
}

TEST_F(MkFileRefTest, GeneratingAllWritesEachReferencedFileOnceAndTellsOfUnexpandedOnes) {
  auto* file = new RecordingEditorFile;
  MkHandle name("chap");
  MkFileRef ref(&name, 101, nullptr, 0);
  ref.SetFields(0, 1, file);
  ref.CheckBeforeGenerate(MkOutputCode::kSGMLAlt, &doc);
  EXPECT_EQ(file->generated, (std::vector<std::int32_t>{MkOutputCode::kSGMLAlt}));
  // The entity is marked done by the generation: a second reference to it writes nothing.
  doc.entities.done["chap"] = 1;
  MkFileRef again(&name, 101, nullptr, 0);
  again.SetFields(0, 1, file);
  again.CheckBeforeGenerate(MkOutputCode::kSGMLAlt, &doc);
  EXPECT_EQ(file->generated.size(), 1u);
  ref.SetFields(0, 0, nullptr);
  again.SetFields(0, 0, nullptr);
  file->DestroySelf();

  MkHandle other("other");
  MkFileRef unexpanded(&other, 101, nullptr, 0);
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage(MkFileRef::kNotExpandedText);
  unexpanded.CheckBeforeGenerate(MkOutputCode::kSGMLAlt, &doc);
  EXPECT_EQ(script.Verify(), "");
}

// ---- the application of a notation ---------------------------------------------------------------

class LinkedNotations : public MkPubNotationMgr {
 public:
  LinkedNotations() {
    Init();
    SetGlobal(this);
  }
  ~LinkedNotations() override {
    SetGlobal(nullptr);
    DestroyIfInitialised();
  }
  MkHandle* FindOrAddEntry(const MkHandle* id) override {
    asked = id && id->GetText() ? *id->GetText() : "";
    return program.get();
  }
  void SetProgram(const std::string& path) { program = std::make_unique<MkHandle>(std::string_view(path)); }
  std::unique_ptr<MkHandle> program;
  std::string asked;
};

class MkFileRefLaunchTest : public MkFileRefTest {
 protected:
  MkFileRefLaunchTest() {
    out = dir + "/args.txt";
    program = dir + "/viewer";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << out << ".part\" && mv \"" << out
                           << ".part\" \"" << out << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    picture = dir + "/a picture; rm -rf $HOME.gif";
    std::ofstream(picture) << "GIF89a";
    doc.entities.SetText("pic", picture);
  }
  std::string WaitForArguments() {
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return FileRefReadBytes(out);
  }
  std::string out, program, picture;
};

TEST_F(MkFileRefLaunchTest, AProgramTheDocumentNamesStartsOnlyAfterTheUserSaysYes) {
  doc.entities.SetNotation("pic", MkFileRef::kSystemId, program);
  MkFileRef* ref = NewRef(doc, "pic");
  RecordingController view;
  installed.files.AddPair(ref, &view);

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectYesNo(program, false);
  ref->RequestRead(&doc);
  EXPECT_EQ(view.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadFailed}));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(out));

  installed.files.AddPair(ref, &view);
  script.ExpectYesNo(program, true);
  ref->RequestRead(&doc);
  EXPECT_EQ(script.Verify(), "");
  // One argument each: "WRITE" and the path, whatever characters the path holds.
  EXPECT_EQ(WaitForArguments(), "WRITE\n" + picture + "\n");
  EXPECT_EQ(view.received.back(), MkFileManager::kCmdReadComplete);
  ASSERT_NE(ref->GetFile(), nullptr);
  EXPECT_EQ(ref->GetFile()->GetFileSpec(), picture);
  ref->Release(&doc);
}

TEST_F(MkFileRefLaunchTest, AProgramLinkedInTheUsersNotationFileStartsWithoutAQuestion) {
  LinkedNotations notations;
  notations.SetProgram(program);
  doc.entities.SetNotation("pic", MkFileRef::kPublicId, "-//Viewer//NOTATION GIF//EN");
  MkFileRef* ref = NewRef(doc, "pic");
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  ref->RequestRead(&doc);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(notations.asked, "-//Viewer//NOTATION GIF//EN");
  EXPECT_EQ(WaitForArguments(), "WRITE\n" + picture + "\n");
  ref->Release(&doc);
}

TEST_F(MkFileRefLaunchTest, WithoutAProgramNothingStarts) {
  LinkedNotations notations;
  notations.SetProgram("");
  doc.entities.SetNotation("pic", MkFileRef::kPublicId, "-//Nobody//NOTATION X//EN");
  MkFileRef* ref = NewRef(doc, "pic");
  RecordingController view;
  installed.files.AddPair(ref, &view);
  ref->RequestRead(&doc);
  EXPECT_EQ(view.received, (std::vector<std::int32_t>{MkFileManager::kCmdReadFailed}));
  EXPECT_EQ(ref->GetFile(), nullptr);
  ref->Release(&doc);
}

}  // namespace

namespace {

// A text already in memory is read as it is, whichever way its stream is asked for: no file is
// looked for and nobody is asked for one.
TEST(MkMemoryFileRef, EveryStreamReadsTheTextWithoutAFile) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  MkHandle text("<!ELEMENT a EMPTY>"), name("subset");
  MkMemoryFileRef memory(&text, nullptr);
  memory.SetEntityName(&name);
  for (int byName = 0; byName < 2; ++byName) {
    std::unique_ptr<MkStream> stream(byName ? memory.OpenStreamByName(&name) : memory.OpenStream(0));
    ASSERT_TRUE(stream) << byName;
    char chunk[64] = {};
    const std::int32_t n = stream->ReadBytes(chunk, sizeof chunk);
    EXPECT_EQ(std::string(chunk, n > 0 ? n : 0), "<!ELEMENT a EMPTY>") << byName;
  }
}

}  // namespace
