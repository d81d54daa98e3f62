// The editor file: the internal format byte for byte and a document read back equal, the
// save targets per command answered through the scripted chooser, saves that fail (write,
// rename, read-only folder) leaving the original's bytes and the modified marks, the three DTD
// templates, generated output, and the names of new documents' DTD models.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkEntitySet.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"
#include "tests/foundation/files/MkFileTestSupport.h"

namespace {

// Writes the file's contents to memory without a path or a save. The tests use it to tell which
// bytes a save should leave on disk.
std::string Contents(MkEditorFile& file) {
  MemoryStream stream;
  file.WriteContents(stream);
  return stream.Bytes();
}

// An editor file read from a path; its documents go with it.
struct LoadedFile {
  // Reading happens in the constructor, so a test holds either a file that was read or nothing.
  // Where Load is expected to throw, a test builds its file by hand instead.
  explicit LoadedFile(const std::string& path) : file(new MkEditorFile()) {
    file->Init();
    file->SetFileSpec(path);
    file->Load();
  }
  ~LoadedFile() {
    // The documents are deleted through the file, so this must come before the file itself goes.
    file->DeleteClientDocuments(0);
    delete file;
  }
  // A copy would hold the same pointer, and both destructors would delete the file.
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;
  MkEditorFile* operator->() const { return file; }
  MkEditorFile* file;
};

// The book document in an editor file with no path yet. The model is the test's: the file's
// document gives it back before it goes.
class EditorFileTest : public ::testing::Test {
 protected:
  // The members are built in the order they are declared: the script is there before the scope
  // that puts it in place, and the file comes last, when its questions can already be answered.
  EditorFileTest() : scope(script), file(new MkEditorFile()) {
    book.m.model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    file->Init();
    MkDataDoc* doc = file->GetFirstDocument();
    doc->SetDTDModel(book.m.model);
    auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, book.Book());
    root->AddTopUnit(book.Sample());
    // The root goes over to the document, unlike the model, which is only lent to it.
    doc->SetRootUnit(MkAdopt(root));
  }
  ~EditorFileTest() override {
    if (MkDataDoc* doc = file->GetFirstDocument()) doc->SetDTDModel(nullptr);
    file->DeleteClientDocuments(0);
    delete file;
    // Checked after the file is gone, so the verdict on the script also covers whatever was asked
    // while it was taken down.
    EXPECT_EQ(script.Verify(), "");
  }

  // Saves the file as a new file at `name` in the folder; answers its path.
  std::string SaveAs(const std::string& name) {
    // The answer has to be in the script before Save asks for a path.
    script.ExpectChooser(folder.Path(name));
    EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Saved);
    return folder.Path(name);
  }

  BookDocument book;
  ScratchFolder folder;
  FailureSeams seams;
  vscriptedInteraction script;
  // Declared after the script it refers to, so it also ends before it.
  vscriptedInteraction::Scope scope;
  MkEditorFile* file;
};

TEST_F(EditorFileTest, TheFileBeginsWithPThenTheDocumentObject) {
  std::string bytes = Contents(*file);
  // 'P', tag 33, class id 141, little-endian.
  EXPECT_EQ(Hex(bytes.substr(0, 7)), Hex(FromHex("50 21000000 8d00")));
  // Leaving out the first byte and the closing entity set, the rest must be exactly the stored
  // document, with nothing between the parts.
  EXPECT_EQ(bytes.substr(1, bytes.size() - 1 - Stored(file->GetEntitySet()).size()),
            Stored(file->GetFirstDocument()));
  // The entity set closes the file: tag 33, class id 166.
  std::string set = Stored(file->GetEntitySet());
  EXPECT_EQ(Hex(set.substr(0, 6)), Hex(FromHex("21000000 a600")));
  EXPECT_EQ(bytes.substr(bytes.size() - set.size()), set);
}

TEST_F(EditorFileTest, WithoutTheEntitySetTheFileEndsWithTheNullObject) {
  // The save flags are held by this file manager, which therefore has to exist while the contents
  // are written.
  RegistryFileManager files;
  // Only the flag for the root unit is passed, which leaves the entity set out of the output.
  files.Machine(MkFileManager::kCmdSetSaveFlags,
                MkMake<MkMachineData>(std::int32_t{MkFileManager::kSaveRootUnit}));
  std::string bytes = Contents(*file);
  files.Machine(MkFileManager::kCmdResetSaveFlags);
  EXPECT_EQ(Hex(bytes.substr(bytes.size() - 4)), Hex(FromHex("16000000")));
  // Five bytes are taken off the total: one for the leading 'P' and four for the null object at
  // the end.
  EXPECT_EQ(bytes.substr(1, bytes.size() - 5), Stored(file->GetFirstDocument()));
}

TEST_F(EditorFileTest, ASavedDocumentReadsBackEqual) {
  std::string path = SaveAs("book.vko");
  EXPECT_EQ(file->GetFileSpec(), path);
  EXPECT_FALSE(file->IsModified());
  // What is on disk is the same as the contents written to memory, so saving adds nothing of its
  // own.
  EXPECT_EQ(ScratchFolder::Read(path), Contents(*file));

  LoadedFile read(path);
  MkDataDoc* doc = read->GetFirstDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetRootUnit(), nullptr);
  // Init already gives a file an empty document. The one that was read must take its place, not
  // join it as a second client.
  EXPECT_EQ(read->GetClients()->Count(), 1);
  // The units are bound to the model that was read with them, not to the test's, before the two
  // trees are compared.
  MkEddMgr manager(doc->GetDTDModel());
  doc->GetRootUnit()->BindDefinitions(&manager);
  // Spelling compares the structure and the stored bytes compare the rest; the spelling is the
  // easier one to read when the test fails.
  EXPECT_EQ(Spell(doc->GetRootUnit()), Spell(file->GetFirstRootUnit()));
  EXPECT_EQ(Hex(Stored(doc->GetRootUnit())), Hex(Stored(file->GetFirstRootUnit())));
  ASSERT_NE(read->GetEntitySet(), nullptr);
  EXPECT_EQ(read->GetEntitySet()->GetOwnerFile(), read.file);
}

// Files of the editor's own format that read but stored differently once stored and read back
// (an element nothing declares, a model rooted in a display group): read, bound, stored, read and
// stored again, the document stores the same bytes (the entity set takes the name of the file
// it is read from).
TEST(EditorFileFindings, AFileThatReadsStoresAgainAsItWasRead) {
  // This test does not use the fixture, so it sets up its own script and scope and checks the
  // script itself at the end.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  ScratchFolder folder;
  for (const char* finding :
       {"undeclared-element-store-again-a", "undeclared-element-store-again-b", "display-group-as-root"}) {
    SCOPED_TRACE(finding);
    const std::string bytes = ScratchFolder::Read(std::string(VAREK_FUZZ_CORPUS "/fuzz_docfile/") + finding);
    // Stops the test if a sample is missing or empty, since there would be nothing to compare.
    ASSERT_FALSE(bytes.empty());
    // The document bound to its model as the editing window binds it.
    const auto bound = [](MkEditorFile* file) {
      MkDataDoc* doc = file->GetFirstDocument();
      // A check that does not return is used because an ASSERT needs a function returning void,
      // and this one returns the document. The callers assert on the result instead.
      EXPECT_NE(doc, nullptr);
      if (doc && doc->GetRootUnit() && doc->GetDTDModel()) {
        MkEddMgr manager(doc->GetDTDModel());
        doc->GetRootUnit()->BindDefinitions(&manager);
      }
      return doc;
    };
    LoadedFile read(folder.Write("read.vko", bytes));
    MkDataDoc* first = bound(read.file);
    ASSERT_NE(first, nullptr);
    // The second file is written from the first after binding, so anything that binding changes
    // has to survive being stored and read.
    LoadedFile again(folder.Write("again.vko", Contents(*read.file)));
    MkDataDoc* second = bound(again.file);
    ASSERT_NE(second, nullptr);
    // The two documents are compared with each other and not with the sample's bytes: the form
    // must be stable after one reading, not the same as the input.
    EXPECT_EQ(Hex(Stored(second)), Hex(Stored(first)));
  }
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(EditorFileTest, AnyFirstByteButXReadsLittleEndian) {
  std::string bytes = Contents(*file);
  // Only the first byte changes and the rest stays little-endian, so the root unit can be read
  // only if 'Q' leads to the same byte order as 'P'.
  bytes[0] = 'Q';
  LoadedFile read(folder.Write("q.vko", bytes));
  ASSERT_NE(read->GetFirstRootUnit(), nullptr);
  EXPECT_EQ(read->GetFirstRootUnit()->GetKind(), MkUnitKind::kDocumentRoot);
}

TEST_F(EditorFileTest, ANullEntitySetKeepsTheFilesOwn) {
  std::string bytes = Contents(*file);
  // Cuts off the stored entity set and puts the null object in its place, which makes a complete
  // file with no set in it.
  bytes.resize(bytes.size() - Stored(file->GetEntitySet()).size());
  bytes += FromHex("16000000");
  auto* read = new MkEditorFile();
  read->Init();
  // The set made by Init is remembered before loading, so the check below is on the very same
  // object.
  MkEntitySet* own = read->GetEntitySet();
  read->SetFileSpec(folder.Write("n.vko", bytes));
  read->Load();
  EXPECT_EQ(read->GetEntitySet(), own);
  EXPECT_NE(read->GetFirstRootUnit(), nullptr);
  read->DeleteClientDocuments(0);
  delete read;
}

TEST_F(EditorFileTest, AFileWithoutADocumentKeepsTheEmptyOne) {
  // Load throws here, and the file must still be there afterwards to be asked for its document, so
  // it is not held in a LoadedFile.
  auto* read = new MkEditorFile();
  read->Init();
  MkDataDoc* empty = read->GetFirstDocument();
  // After the 'P' come two null objects, one in the document's place and one in the entity set's.
  read->SetFileSpec(folder.Write("none.vko", FromHex("50 16000000 16000000")));
  EXPECT_THROW(read->Load(), vargumentError);
  EXPECT_EQ(read->GetFirstDocument(), empty);
  read->DeleteClientDocuments(0);
  delete read;
}

TEST_F(EditorFileTest, APlainSaveReplacesTheFileThroughATemporary) {
  std::string path = SaveAs("book.vko");
  folder.Write("book.vko", "stale");  // what the save must replace whole
  file->SetModified(1);
  EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(ScratchFolder::Read(path), Contents(*file));
  EXPECT_FALSE(file->IsModified());
  // The folder holds nothing but the document, so the temporary file is gone once the save is
  // done.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"book.vko"});
  // After a normal save the file has a read handle on what it wrote.
  EXPECT_EQ(file->GetIOHandle(1) != nullptr, true);
}

TEST_F(EditorFileTest, AFailedSaveKeepsTheOriginalAndTheMarks) {
  struct Case {
    const char* name;
    void (*inject)(const std::string& dir);
  } cases[] = {
      {"write error", [](const std::string&) { vfile::FailWritesForTest(true); }},
      {"rename error", [](const std::string&) { vfs::FailRenamesForTest(true); }},
      {"read-only folder", [](const std::string& dir) { vfs::ReadOnlyDirectoryForTest(dir); }},
  };
  std::string path = SaveAs("book.vko");
  const std::string original = ScratchFolder::Read(path);
  for (const Case& c : cases) {
    // The change is made in the tree, so that the document is marked as well as the file.
    // SetModified alone would not prepare the check on the document below.
    file->GetFirstRootUnit()->MarkChanged(MkSharedData::kCmdChanged, file->GetFirstRootUnit());
    ASSERT_TRUE(file->IsModified()) << c.name;
    c.inject(folder.Dir());
    script.ExpectMessage("was not saved");
    EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Failed) << c.name;
    // The fault is lifted before the checks and before the next round; otherwise the write error
    // would still be active in the rename case.
    FailureSeams::Clear();
    EXPECT_EQ(ScratchFolder::Read(path), original) << c.name;
    EXPECT_TRUE(file->IsModified()) << c.name;
    EXPECT_TRUE(file->GetFirstDocument()->IsChanged()) << c.name;
    // A failed save must not leave its temporary file behind either.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"book.vko"}) << c.name;
    EXPECT_EQ(file->GetFileSpec(), path) << c.name;
  }
  // Nothing was held back: the next save goes through.
  EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_FALSE(file->IsModified());
}

TEST_F(EditorFileTest, AFailedSaveAsLeavesTheChosenFileAndThePath) {
  std::string path = SaveAs("book.vko");
  // The chosen file already exists with contents of its own, which must outlast the failed rename.
  std::string other = folder.Write("other.vko", "someone else's");
  file->SetModified(1);
  vfs::FailRenamesForTest(true);
  script.ExpectChooser(other);
  script.ExpectMessage("was not saved");
  EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Failed);
  EXPECT_EQ(ScratchFolder::Read(other), "someone else's");
  // The path changes only when a save succeeds, so the next plain save still goes to the first
  // file.
  EXPECT_EQ(file->GetFileSpec(), path);
  EXPECT_TRUE(file->IsModified());
}

// The replace went through, so the save did: the file keeps the path it was saved to, with no
// read handle, and the next save goes there again.
TEST_F(EditorFileTest, AFileTheUserMayWriteButNotReadIsSaved) {
  const std::string locked = folder.Write("locked.vko", "old");
  // Mode 0222 lets anyone write the file and nobody read it. The folder is opened to all because
  // replacing a file means creating and renaming entries in the folder.
  ASSERT_EQ(::chmod(locked.c_str(), 0222), 0);
  ASSERT_EQ(::chmod(folder.Dir().c_str(), 0777), 0);
  struct Case {
    const char* name;
    std::int32_t command;
    bool chooses;
  } cases[] = {{"Save As onto it", MkFileCmd::kSaveAs, true},
               {"a plain save of it", MkFileCmd::kSave, false}};
  {
    // The other identity lasts only for this block. It is needed because root can read a file
    // whatever its mode says, and then the missing read handle would not show.
    Unprivileged nobody;
    if (!nobody.Ok()) GTEST_SKIP() << "cannot take another identity";
    // The order matters: the plain save has no chooser and depends on the path taken by the Save
    // As before it.
    for (const Case& c : cases) {
      file->SetModified(1);
      if (c.chooses) script.ExpectChooser(locked);
      EXPECT_EQ(file->Save(c.command, nullptr, nullptr), MkSaveResult::Saved) << c.name;
      // The text after << is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(script.Messages().empty()) << c.name << ": " << script.Messages().front();
      EXPECT_EQ(file->GetFileSpec(), locked) << c.name;
      EXPECT_EQ(file->GetIOHandle(1), nullptr) << c.name;
      EXPECT_FALSE(file->IsModified()) << c.name;
    }
  }
  // Read after the block, under the test's first identity again, since the other one may not read
  // this file.
  EXPECT_EQ(ScratchFolder::Read(locked), Contents(*file));
}

TEST_F(EditorFileTest, ACancelledSaveAsChangesNothingAndTellsNothing) {
  file->SetModified(1);
  // An empty answer stands for the user cancelling the chooser. No message is scripted, because
  // cancelling is not a failure to report.
  script.ExpectChooser(std::nullopt);
  EXPECT_EQ(file->Save(MkFileCmd::kSaveAs, nullptr, nullptr), MkSaveResult::Cancelled);
  EXPECT_TRUE(file->IsModified());
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(EditorFileTest, TheSaveOnCloseWritesThePathChosen) {
  std::string path = SaveAs("book.vko");
  const std::string original = ScratchFolder::Read(path);
  file->SetModified(1);
  // The save on close asks for a path even though the file has one. The chosen file gets the
  // contents, and the file moves on to that path while the old one keeps its bytes.
  script.ExpectChooser(folder.Path("closing.vko"));
  EXPECT_EQ(file->Save(MkFileCmd::kSaveOnClose, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(script.Choosers().back().title, "Save This File on Close : ");
  EXPECT_EQ(ScratchFolder::Read(folder.Path("closing.vko")), Contents(*file));
  EXPECT_EQ(ScratchFolder::Read(path), original);
  EXPECT_EQ(file->GetFileSpec(), folder.Path("closing.vko"));
}

TEST_F(EditorFileTest, AFileWithoutAPathIsSavedAsAChosenFile) {
  file->SetModified(1);
  // There was no save before this one, so the file has no path and the plain save command has to
  // ask, just as Save As does.
  script.ExpectChooser(folder.Path("new.vko"));
  EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(file->GetFileSpec(), folder.Path("new.vko"));
  EXPECT_EQ(ScratchFolder::Read(folder.Path("new.vko")), Contents(*file));
}

// Each template mode writes the document with or without its root unit and entity set.
TEST_F(EditorFileTest, TheThreeDTDTemplates) {
  struct Case {
    std::int32_t command;
    bool root;
    bool entities;
  } cases[] = {{MkFileCmd::kTemplateDTD, false, false},
               {MkFileCmd::kTemplateDTDEntities, false, true},
               {MkFileCmd::kTemplateDTDContent, true, true}};
  RegistryFileManager files;
  std::string path = SaveAs("book.vko");
  const std::string saved = ScratchFolder::Read(path);
  for (const Case& c : cases) {
    std::string name = "t" + std::to_string(c.command) + ".tpl";
    script.ExpectChooser(folder.Path(name));
    file->OutputDTD(c.command, nullptr, nullptr);
    EXPECT_EQ(script.Choosers().back().title, "Generate Template will create a new file. Save As:");
    // The suggested name is that of the open file with its ending changed, "book.vko" giving
    // "book.tpl".
    EXPECT_EQ(script.Choosers().back().defaultName, "book.tpl");
    // Each template sets the save flags for its own output and must put both back to 1, or later
    // saves would leave parts of the document out.
    EXPECT_EQ(files.GetSaveFlags(), (std::pair<std::int32_t, std::int32_t>{1, 1})) << c.command;

    std::string bytes = ScratchFolder::Read(folder.Path(name));
    ASSERT_FALSE(bytes.empty()) << c.command;
    EXPECT_EQ(bytes[0], 'P');
    // A file without its entity set ends with the null object, so the last four bytes must be
    // 16000000 exactly when the case has no entities. For kTemplateDTD both sides are true, for
    // the other two both are false.
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - 4)) == Hex(FromHex("16000000")), !c.entities) << c.command;
    LoadedFile read(folder.Path(name));
    EXPECT_EQ(read->GetFirstRootUnit() != nullptr, c.root) << c.command;
  }
  // The outputs are beside the file, which keeps its path, contents and marks.
  EXPECT_EQ(file->GetFileSpec(), path);
  EXPECT_EQ(ScratchFolder::Read(path), saved);
  EXPECT_FALSE(file->IsModified());
  // The next save writes the whole document again.
  file->SetModified(1);
  EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(ScratchFolder::Read(path), saved);
}

TEST_F(EditorFileTest, GeneratedOutputGoesToTheChosenFile) {
  SaveAs("book.vko");
  script.ExpectChooser(folder.Path("book.xml"));
  file->Generate(MkOutputCode::kXMLAlt, nullptr, nullptr);
  EXPECT_EQ(script.Choosers().back().defaultName, "book.xml");
  // The expected output is generated straight into memory with the same output code, and the file
  // must match it byte for byte.
  MemoryStream expected;
  file->GenerateDocument(3100, MkOutputCode::kXMLAlt, expected, nullptr);
  // Guards the comparison below, which two empty outputs would pass.
  EXPECT_FALSE(expected.Bytes().empty());
  EXPECT_EQ(ScratchFolder::Read(folder.Path("book.xml")), expected.Bytes());
}

// An output is written beside the document: whatever was changed still needs its save, so
// the close still asks.
TEST_F(EditorFileTest, WritingAnOutputKeepsTheChangedMarks) {
  SaveAs("book.vko");
  struct Case {
    const char* name;
    void (*change)(MkEditorFile* file);
  } cases[] = {
      {"the file's mark", [](MkEditorFile* file) { file->SetModified(1); }},
      {"a unit of the tree",
       [](MkEditorFile* file) {
         file->GetFirstRootUnit()->MarkChanged(MkSharedData::kCmdChanged, file->GetFirstRootUnit());
       }},
  };
  for (const Case& c : cases) {
    c.change(file);
    ASSERT_TRUE(file->IsModified()) << c.name;
    // The mark's exact value is kept, not just whether it is set, so an output that cleared it and
    // set it anew to something else would be noticed.
    const std::int32_t mark = file->GetModifiedMark();
    script.ExpectChooser(folder.Path("book.xml"));
    file->Generate(MkOutputCode::kXMLAlt, nullptr, nullptr);
    EXPECT_EQ(file->GetModifiedMark(), mark) << c.name;
    EXPECT_TRUE(file->IsModified()) << c.name;
    // The save also clears the marks, so the second case starts from an unchanged file and its own
    // change has to set them.
    EXPECT_EQ(file->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved) << c.name;
    EXPECT_FALSE(file->IsModified()) << c.name;
  }
}

TEST_F(EditorFileTest, AFailedGenerationLeavesTheChosenFileAndTellsTheUser) {
  std::string existing = folder.Write("book.xml", "the old output");
  vfile::FailWritesForTest(true);
  script.ExpectChooser(existing);
  script.ExpectMessage("write failure");
  // Save answers a failure with a result, but Generate passes it on as an exception, after the
  // message has been shown to the user.
  EXPECT_THROW(file->Generate(MkOutputCode::kXMLAlt, nullptr, nullptr), vargumentError);
  EXPECT_EQ(ScratchFolder::Read(existing), "the old output");
}

TEST_F(EditorFileTest, NewDocumentsTakeTheFirstFreeNumberAsTheirModelsName) {
  RegistryFileManager files;
  // These are the names already taken. Numbering begins at 10, so with 10 and 11 in use the first
  // free one is 12.
  files.known = {"10", "11"};
  // Both rounds expect 12: the list of known names is not changed in between, so making a document
  // does not use up its number.
  for (const char* expected : {"12", "12"}) {
    auto* fresh = new MkEditorFile();
    fresh->Init();
    fresh->SetUpNewDocument();
    MkEddInfo* model = fresh->GetDTDModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(*model->GetDoctypeName()->GetText(), expected);
    EXPECT_NE(model->GetDocSyntax(), nullptr);
    // The documents go before their file, and before the next round makes a new one.
    fresh->DeleteClientDocuments(0);
    delete fresh;
  }
  // With no name taken, the search ends at its first number, 10, which shows that it starts over
  // for each new document.
  files.known.clear();
  auto* fresh = new MkEditorFile();
  fresh->Init();
  fresh->SetUpNewDocument();
  EXPECT_EQ(*fresh->GetDTDModel()->GetDoctypeName()->GetText(), "10");
  fresh->DeleteClientDocuments(0);
  delete fresh;
}

}  // namespace
