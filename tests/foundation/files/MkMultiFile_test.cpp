// The file base: opening, titles, the chooser per command with its default name and write
// test, loading once per file, the refusal of a save no kind chose a target for, detaching, and
// the finders of the program's own files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/files/MkTemplateFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/files/MkFileTestSupport.h"

namespace {

// A null handle and a handle without text both come out as an empty string, so a comparison fails
// in the test instead of crashing it.
std::string MultiFileText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// GetTitle hands over a handle that the caller has to free. The unique_ptr does that, after the
// text has been copied into the returned string.
std::string MultiFileTitleOf(MkMultiFile& file) {
  std::unique_ptr<MkHandle> title(file.GetTitle());
  return MultiFileText(title.get());
}

class MultiFileTest : public ::testing::Test {
 protected:
  // The scope takes a reference to the script, so the script is declared before it and outlives
  // it. The file is initialised here, so each test starts with a file that has no name yet.
  MultiFileTest() : scope(script) { file.Init(); }
  // Verify gives an empty string when everything went as scripted. Checking it here means that a
  // chooser or message a test expected and never got fails that test, even if the test does not
  // look at the script itself.
  ~MultiFileTest() override { EXPECT_EQ(script.Verify(), ""); }

  ScratchFolder folder;
  FailureSeams seams;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
  MkMultiFile file;
};

TEST_F(MultiFileTest, OpensAnExistingFileReadWriteAndRaisesForAMissingOne) {
  file.SetFileSpec(folder.Write("a.vko", "abc"));
  EXPECT_EQ(file.Open(), 1);
  EXPECT_FALSE(file.IsReadOnly());
  ASSERT_NE(file.GetIOHandle(1), nullptr);
  EXPECT_EQ(file.GetSize(), 3);

  // A named file that is not there raises, while a file that was never given a name only answers
  // 0. Callers have to handle both outcomes.
  MkMultiFile missing;
  missing.Init();
  missing.SetFileSpec(folder.Path("none.vko"));
  EXPECT_THROW(missing.Open(), vfileError);
  MkMultiFile unnamed;
  unnamed.Init();
  EXPECT_EQ(unnamed.Open(), 0);
}

TEST_F(MultiFileTest, ReadingAtTheEndMarksTheBufferAndCountsNothing) {
  file.SetFileSpec(folder.Write("a.vko", "x"));
  file.Open();
  unsigned char buffer[4] = {0, 0, 0, 0};
  // Four bytes are asked for and the file holds one, so the count is 1. The next read finds
  // nothing, answers 0 and still overwrites the first byte with 255, so the buffer can't be
  // trusted to keep its earlier contents after a read that counts nothing.
  EXPECT_EQ(file.ReadBytes(buffer, 4), 1);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(file.ReadBytes(buffer, 4), 0);
  EXPECT_EQ(buffer[0], 255);
  // The read position is 0 after this call, so the argument of Seek is not the resulting position.
  file.Seek(1);
  EXPECT_EQ(file.GetReadPosition(), 0);
}

TEST_F(MultiFileTest, TheTitleNamesTheCopyFromTheSecondOn) {
  struct Case {
    int copies;
    const char* title;
  } cases[] = {{0, "ch1.xml"}, {1, "ch1.xml"}, {2, "ch1.xml:(2)"}, {3, "ch1.xml:(3)"}};
  // The folder is left out of the title. No copy and one copy both give the plain name; two calls
  // of AddCopy give "ch1.xml:(2)", so the number is the count of copies itself.
  for (const Case& c : cases) {
    MkMultiFile copy;
    copy.Init();
    copy.SetFileSpec("/docs/ch1.xml");
    for (int i = 0; i < c.copies; ++i) copy.AddCopy();
    EXPECT_EQ(MultiFileTitleOf(copy), c.title) << c.copies;
  }
}

TEST_F(MultiFileTest, EachCommandHasItsChooser) {
  // One row per command: whether the chooser saves or opens, the name it offers, its title and the
  // scripted answer. The rows that open a file offer no name, and with no handle passed their
  // titles end after the colon.
  struct Case {
    std::int32_t command;
    bool save;
    const char* defaultName;
    const char* title;
    const char* answer;  // a name that opens as what the command writes there
  } cases[] = {
      {MkFileCmd::kSave, true, "report.final.vko", "", "out.vko"},
      {MkFileCmd::kSaveAs, true, "report.final.vko", "", "out.vko"},
      {MkFileCmd::kSaveOnClose, true, "report.final.vko", "Save This File on Close : ", "out.vko"},
      {MkOutputCode::kSGML, true, "report.final.sgm", "Generate SGML will create a new file. Save As:", "out"},
      {MkFileCmd::kTemplateDTD, true, "report.final.tpl", "Generate Template will create a new file. Save As:", "out.tpl"},
      {MkFileCmd::kSaveInternal, true, "report.final.vko", "SGML files will be saved in Internal Format. Save As:", "out.vko"},
      {MkOutputCode::kHTML, true, "report.final.htm", "Generate HTML will create a new file. Save As:", "out"},
      {MkOutputCode::kText, true, "report.final.txt", "Generate Text will create a new file. Save As:", "out"},
      {MkOutputCode::kTeX, true, "report.final.tex", "Generate TeX will create a new file. Save As:", "out"},
      {MkOutputCode::kMathematica, true, "report.final.mat",
       "Generate Mathematica will create a new file. Save As:", "out"},
      {MkOutputCode::kXMLAlt, true, "report.final.xml", "Generate XML will create a new file. Save As:", "out"},
      {MkFileCmd::kOutputCSS, true, "report.final.css", "Output CSS file will create a new file. Save As:", "out"},
      {MkFileCmd::kOutputStyleFile, true, "report.final.sty",
       "Output Varek Style file will create a new file. Save As:", "out"},
      {MkFileCmd::kChooseApplication, false, "", "Select Application : ", "out"},
      {MkFileCmd::kChooseReferenced, false, "", "Open File for ref : ", "out"},
  };
  // Only the last extension of the name goes.
  file.SetFileSpec("/docs/report.final.xml");
  for (const Case& c : cases) {
    // The answer is scripted before the call, as the chooser takes it during the call. For kHTML
    // the offered name is made from "report.final.xml" by dropping ".xml" and adding ".htm",
    // whatever the scripted answer is.
    script.ExpectChooser(folder.Path(c.answer));
    EXPECT_EQ(file.ChooseOutputFile(c.command, nullptr), folder.Path(c.answer)) << c.command;
    // The last request in the list is the one just made. The reference is used only within this
    // pass, because the next chooser adds to the same list.
    const vchooserRequest& request = script.Choosers().back();
    EXPECT_EQ(request.save, c.save) << c.command;
    EXPECT_EQ(request.defaultName, c.defaultName) << c.command;
    EXPECT_EQ(request.title, c.title) << c.command;
  }
  // The write test of an output creates nothing.
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(MultiFileTest, AFileWithoutATitleOffersFileName) {
  script.ExpectChooser(folder.Path("out.htm"));
  // No file spec was set, so there is no name to take an extension from; "fileName" stands in for
  // it and the command still decides the ".htm".
  file.ChooseOutputFile(MkOutputCode::kHTML, nullptr);
  EXPECT_EQ(script.Choosers().back().defaultName, "fileName.htm");
}

TEST_F(MultiFileTest, OpenChoosersNameWhatTheyChooseFor) {
  // The text of the handle is added to the fixed start of the title: "Select Application : " and
  // "viewer" give the whole title.
  MkHandle name("viewer");
  script.ExpectChooser("/usr/bin/viewer");
  EXPECT_EQ(file.ChooseOutputFile(MkFileCmd::kChooseApplication, &name), "/usr/bin/viewer");
  EXPECT_EQ(script.Choosers().back().title, "Select Application : viewer");
}

TEST_F(MultiFileTest, TheMarkupPreferenceOffersTheKindsExtension) {
  // The option has to be in place before the chooser is asked for. In the table of commands, kSave
  // on a plain file offers ".vko"; here the same command on a template offers ".tpl".
  OptionsQueries markup(MkStyleQueries::kOptionSaveAsMarkup);
  MkTemplateFile* tpl = new MkTemplateFile();
  tpl->Init();
  tpl->SetFileSpec("/docs/letter.tpl");
  script.ExpectChooser(folder.Path("l.tpl"));
  tpl->ChooseOutputFile(MkFileCmd::kSave, nullptr);
  // An unsaved template offers its untitled name.
  EXPECT_EQ(script.Choosers().back().defaultName.substr(0, 8), "UnTitled");
  // Only the start and the last four characters are compared, since what stands between them is
  // not fixed by this test.
  EXPECT_EQ(script.Choosers().back().defaultName.substr(script.Choosers().back().defaultName.size() - 4),
            ".tpl");
  // The client documents go first, while the file that holds them still exists, and then the file
  // itself.
  tpl->DeleteClientDocuments(0);
  delete tpl;
}

TEST_F(MultiFileTest, AnOutputThatCannotBeWrittenIsRefusedAndAskedAgain) {
  ScratchFolder locked;
  vfs::ReadOnlyDirectoryForTest(locked.Dir());
  // One call runs through the whole sequence: the first answer fails the write test, the message
  // is shown, and the chooser opens again. The call returns only with the second path, and the
  // refused folder stays empty.
  script.ExpectChooser(locked.Path("out.htm"));
  script.ExpectMessage("Can not overwrite a Write Protected file");
  script.ExpectChooser(folder.Path("out.htm"));
  EXPECT_EQ(file.ChooseOutputFile(MkOutputCode::kHTML, nullptr), folder.Path("out.htm"));
  EXPECT_TRUE(locked.Names().empty());
}

TEST_F(MultiFileTest, AnExistingChosenFileKeepsItsContents) {
  // The write test also runs on a file that already exists, and it must not cut the file short:
  // choosing a name is not yet writing to it.
  std::string existing = folder.Write("keep.htm", "precious");
  script.ExpectChooser(existing);
  file.ChooseOutputFile(MkOutputCode::kHTML, nullptr);
  EXPECT_EQ(ScratchFolder::Read(existing), "precious");
}

TEST_F(MultiFileTest, ACancelledChooserAbandons) {
  // An answer of nullopt is a cancelled chooser. It reaches the caller as a vabandon exception and
  // not as an empty name, so code after the call does not run.
  script.ExpectChooser(std::nullopt);
  EXPECT_THROW(file.ChooseOutputFile(MkFileCmd::kSaveAs, nullptr), vabandon);
}

TEST_F(MultiFileTest, TheBaseRefusesToSaveAndLeavesTheFile) {
  std::string path = folder.Write("data.bin", "original bytes");
  file.SetFileSpec(path);
  file.Load();
  file.SetModified(1);
  script.ExpectMessage("was not saved");
  // A refused save has to leave everything as it was: the bytes on disk, the modified mark, so the
  // change still counts as unsaved, and the folder, where no temporary or backup file may remain.
  EXPECT_EQ(file.Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Failed);
  EXPECT_EQ(ScratchFolder::Read(path), "original bytes");
  EXPECT_TRUE(file.IsModified());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
}

TEST_F(MultiFileTest, LoadReadsOnceAndCountsEveryUser) {
  file.SetFileSpec(folder.Write("a.vko", "x"));
  // Load answers 1 when it read the file and 0 when the file was loaded already, but both calls
  // add a user. A 0 is therefore no failure, and it needs its own release.
  EXPECT_EQ(file.Load(), 1);
  EXPECT_EQ(file.Load(), 0);
  EXPECT_EQ(file.GetUsers(), 2);
  EXPECT_TRUE(file.IsShared());
  // The answer tells whether there was a user to release, not how many are left: with two users
  // the calls give 1, 1 and then 0.
  EXPECT_EQ(file.ReleaseUser(), 1);
  EXPECT_EQ(file.ReleaseUser(), 1);
  EXPECT_EQ(file.ReleaseUser(), 0);
}

TEST_F(MultiFileTest, DetachingWithoutSaveCodesNeverSaves) {
  for (std::int32_t command : {MkFileCmd::kDetachNoSave, MkFileCmd::kDetachNoSaveAlt}) {
    // The editor is made with new because detaching its only user deletes it. The test must not
    // delete or touch it after DetachClient has answered 1.
    auto* editor = new MkEditorFile();
    editor->Init();
    std::string path = folder.Write("doc.vko", "not really a document");
    editor->SetFileSpec(path);
    editor->SetModified(1);
    editor->AddUser();
    EXPECT_EQ(editor->DetachClient(nullptr, nullptr, command), 1);  // the file object is gone
    EXPECT_EQ(ScratchFolder::Read(path), "not really a document");
  }
}

TEST_F(MultiFileTest, ACancelledSaveOnDetachKeepsTheDocument) {
  auto* editor = new MkEditorFile();
  editor->Init();
  editor->SetFileSpec(folder.Write("doc.vko", "old"));
  editor->SetModified(1);
  editor->AddUser();
  script.ExpectChooser(std::nullopt);
  // The save on closing asks for a name, the chooser is cancelled, and the detaching stops with
  // -1. The editor survives with its clients and its modified mark, so this time the test has to
  // free it.
  EXPECT_EQ(editor->DetachClient(nullptr, nullptr, MkFileCmd::kSaveOnClose), -1);
  EXPECT_NE(editor->GetClients(), nullptr);
  EXPECT_TRUE(editor->IsModified());
  EXPECT_EQ(ScratchFolder::Read(folder.Path("doc.vko")), "old");
  editor->DeleteClientDocuments(0);
  delete editor;
}

TEST_F(MultiFileTest, FindersLookInTheCurrentThenTheProgramsDirectory) {
  // The current directory belongs to the whole process, so it is put back before the test ends.
  // The checks in between are EXPECTs, which go on after a failure, so a failed check does not
  // skip that step.
  std::string previous = vfs::CurrentDirectory();
  vfs::SetCurrentDirectory(folder.Dir());
  folder.Write("TeXMap.txt", "map");
  MkHandle here("TeXMap.txt");
  EXPECT_EQ(file.SetFile(0, 1, &here), 1);
  EXPECT_EQ(file.GetFileSpec(), "TeXMap.txt");
  MkHandle elsewhere("no-such-map.txt");
  // A finder that finds nothing answers 0 but still leaves a file spec behind, the path in the
  // program's directory. Callers must go by the answer, not by whether a spec is set.
  EXPECT_EQ(file.SetFile(0, 1, &elsewhere), 0);
  EXPECT_EQ(file.GetFileSpec(), vfs::ProgramDirectory() + "/no-such-map.txt");
  EXPECT_EQ(file.SetFile(0, 1, nullptr), 0);
  vfs::SetCurrentDirectory(previous);
  EXPECT_EQ(file.SetFileInProgramDir("no-such-catalog"), 0);
  EXPECT_EQ(file.GetFileSpec(), vfs::ProgramDirectory() + "/no-such-catalog");
}

TEST_F(MultiFileTest, KindsAreMadeByTheirTypeCodes) {
  struct Case {
    std::int32_t code;
    const char* kind;
  } cases[] = {{MkFileTypeCode::kEditorFile, "MkEditorFile"},
               {MkFileTypeCode::kTemplate, "MkTemplateFile"},
               {MkFileTypeCode::kTemplateAlt, "MkTemplateFile"},
               {MkFileTypeCode::kDummyParser, "MkDummyFileParser"},
               {MkFileTypeCode::kUnsupported, "MkUnsupportedFile"},
               {MkFileTypeCode::kCatalog, "MkPublicRefCatalog"}};
  // The class name shows which kind was made; two of the codes lead to the same template class.
  // Each file made belongs to the caller, who releases its client documents before deleting it.
  for (const Case& c : cases) {
    MkMultiFile* made = MkMultiFile::NewFileForType(c.code);
    ASSERT_NE(made, nullptr) << c.code;
    EXPECT_STREQ(made->GetClassInfo()->name, c.kind);
    made->DeleteClientDocuments(0);
    delete made;
  }
  EXPECT_EQ(MkMultiFile::NewFileForType(10002), nullptr);  // a picture type no class reads
}

}  // namespace
