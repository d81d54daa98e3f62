// The other editor file kinds: templates under their untitled names until first saved, the
// ".DFP" token format with its comments, empty fields and damaged counts, and unsupported
// files, whose saves are refused so the file on disk is never emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkExceptionSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/files/MkDummyFileParser.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkTEXTFile.h"
#include "foundation/files/MkTemplateFile.h"
#include "foundation/files/MkUnsupportedFile.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/files/MkFileTestSupport.h"

namespace {

// A null handle and a handle without text both come back as an empty string, so a missing name
// shows up as a failed comparison instead of a null dereference in the test.
std::string FileKindsText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// GetTitle hands over a handle that the caller must delete, hence the unique_ptr; the text is
// copied out before it goes. Asking a template for its title also changes its state, which one
// test below depends on.
std::string TitleOf(MkMultiFile* file) {
  std::unique_ptr<MkHandle> title(file->GetTitle());
  return FileKindsText(title.get());
}

// A file of a kind made by its type code, deleted with its documents.
template <class Kind>
struct Owned {
  // The file is made through its type code and then cast to the kind the test expects. The pointer
  // can be null, so the destructor checks it, while operator-> does not.
  explicit Owned(std::int32_t code) : file(vcast<Kind>(MkMultiFile::NewFileForType(code))) {}
  ~Owned() {
    if (!file) return;
    // The documents are deleted through the file, so this has to come before the file itself is
    // deleted.
    file->DeleteClientDocuments(0);
    delete file;
  }
  // A copy would hold the same pointer and delete the file a second time.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Kind* operator->() const { return file; }
  Kind* file;
};

class FileKindsTest : public ::testing::Test {
 protected:
  FileKindsTest() : scope(script) {}
  // This runs after the test body and before the members are destroyed, so each test in the
  // fixture also fails if the script has anything left to report.
  ~FileKindsTest() override { EXPECT_EQ(script.Verify(), ""); }

  // A document in the internal format with no root and no model: what an empty template holds.
  std::string EmptyTemplate() {
    Owned<MkEditorFile> blank(MkFileTypeCode::kEditorFile);
    MemoryStream stream;
    blank->WriteContents(stream);
    return stream.Bytes();
  }

  ScratchFolder folder;
  FailureSeams seams;
  // Must stay declared before scope, which is constructed from it and has to be destroyed first.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
};

TEST_F(FileKindsTest, ATemplateShowsOneUntitledNameUntilItIsSaved) {
  std::string path = folder.Write("new.tpl", EmptyTemplate());
  Owned<MkTemplateFile> tpl(MkFileTypeCode::kTemplate);
  tpl->SetFileSpec(path);
  tpl->Load();
  std::string untitled = TitleOf(tpl.file);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // rest of the name is free to vary.
  EXPECT_EQ(untitled.rfind("UnTitled", 0), 0u) << untitled;
  EXPECT_EQ(TitleOf(tpl.file), untitled);

  // The first plain save asks for a name; the template itself is left as it was.
  script.ExpectChooser(folder.Path("letter.vko"));
  EXPECT_EQ(tpl->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  // The name offered is the untitled title with the extension of the internal format, not the
  // template's own ".tpl".
  EXPECT_EQ(script.Choosers().back().defaultName, untitled + ".vko");
  EXPECT_EQ(ScratchFolder::Read(path), EmptyTemplate());
  EXPECT_EQ(tpl->GetFileSpec(), folder.Path("letter.vko"));
  EXPECT_EQ(TitleOf(tpl.file), "letter.vko");
  // Kept to compare with the second save; were it empty, that comparison would prove little, so
  // the test stops there.
  const std::string first = ScratchFolder::Read(folder.Path("letter.vko"));
  ASSERT_FALSE(first.empty());

  // The second replaces the saved file through a temporary and asks nothing.
  folder.Write("letter.vko", "stale");
  // No chooser is scripted for this save. Since the file was just overwritten with "stale",
  // finding the first bytes again shows that it was really written.
  EXPECT_EQ(tpl->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(ScratchFolder::Read(folder.Path("letter.vko")), first);
  // Only the two known names remain, so the temporary is gone as well.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"letter.vko", "new.tpl"}));
}

TEST_F(FileKindsTest, TwoUntitledTemplatesGetTwoNames) {
  Owned<MkTemplateFile> first(MkFileTypeCode::kTemplate);
  // The second type code yields the same class, and both files are alive when the titles are
  // compared.
  Owned<MkTemplateFile> second(MkFileTypeCode::kTemplateAlt);
  EXPECT_NE(TitleOf(first.file), TitleOf(second.file));
  EXPECT_EQ(first->GetDefaultExtension(), ".tpl");
}

TEST_F(FileKindsTest, TakingTheUntitledNameHasTheTemplateReadAgain) {
  Owned<MkTemplateFile> tpl(MkFileTypeCode::kTemplate);
  tpl->SetFileSpec(folder.Write("new.tpl", EmptyTemplate()));
  // The flag is set by hand and nothing has been read, so a cleared flag below can come only from
  // asking for the title.
  tpl->SetLoaded(1);
  // Called for its side effect alone; the returned name is dropped.
  TitleOf(tpl.file);
  EXPECT_FALSE(tpl->IsLoaded());
  EXPECT_EQ(tpl->Load(), 1);
}

// What the file manager is told while it is installed.
class HeardFiles : public MkFileManager {
 public:
  // Installs itself as the one shared instance. The destructor puts null there, not the instance
  // that was there before, so these objects must not be nested.
  HeardFiles() {
    Init();
    SetInstance(this);
  }
  ~HeardFiles() override { SetInstance(nullptr); }
  using MkFileManager::Machine;
  // Only records the command and does not pass it to the base class. The using declaration keeps
  // the base's other Machine overloads visible, which this override would otherwise hide.
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// A document in the internal format whose DTD model is named: what an editor file reads.
std::string NamedModelDocument() {
  Owned<MkEditorFile> made(MkFileTypeCode::kEditorFile);
  auto model = MkMake<MkEddInfo>();
  model->SetDoctypeName(MkMake<MkHandle>(std::string_view("memo")));
  made->GetFirstDocument()->SetDTDModel(model.get());
  MemoryStream stream;
  made->WriteContents(stream);
  // The model is declared after the file and is destroyed before it, so the document has to let go
  // of it here or it would still point at a deleted model while being deleted.
  made->GetFirstDocument()->SetDTDModel(nullptr);
  return stream.Bytes();
}

// The plain text kind reads nothing of its file and, unlike the editor file it derives from,
// never tells the file manager that a read completed: nobody waits for its read.
TEST_F(FileKindsTest, APlainTextFileLoadsWithoutReadingOrTellingTheFileManager) {
  const std::string bytes = NamedModelDocument();
  const std::string path = folder.Write("memo.vko", bytes);
  HeardFiles files;
  {
    // The control case: an editor file reads the same bytes, finds the model and reports the
    // completed read. The block deletes it before the text file is tried.
    Owned<MkEditorFile> editor(MkFileTypeCode::kEditorFile);
    editor->SetFileSpec(path);
    EXPECT_EQ(editor->Load(), 1);
    ASSERT_TRUE(editor->GetFirstDocument()->GetDTDModel()) << "the bytes hold a document";
    EXPECT_EQ(files.heard, std::vector<std::int32_t>{MkFileCmd::kReadComplete});
  }
  // Drops what the editor file reported, so the empty list checked later speaks for the text file
  // alone.
  files.heard.clear();

  // Made directly and not by type code, so the test deletes the documents and then the file
  // itself, in the order Owned uses.
  MkTEXTFile* text = MkMake<MkTEXTFile>().release();
  text->SetFileSpec(path);
  MkDataDoc* before = text->GetFirstDocument();
  ASSERT_TRUE(before);
  EXPECT_EQ(text->Load(), 1);
  EXPECT_EQ(text->Load(), 0) << "read once";
  // Two users after two calls, although only the first call returned 1.
  EXPECT_EQ(text->GetUsers(), 2);
  EXPECT_TRUE(text->IsLoaded());
  EXPECT_EQ(text->GetFirstDocument(), before) << "the document it was made with";
  EXPECT_EQ(text->GetFirstDocument()->GetDTDModel(), nullptr);
  EXPECT_FALSE(text->IsModified());
  EXPECT_TRUE(files.heard.empty());
  EXPECT_EQ(ScratchFolder::Read(path), bytes);

  // Its contents reader takes nothing from the stream it is given.
  MemoryStream stream;
  stream.WriteByte(0x2A);
  // Returns 1 as if it had read, yet the byte 0x2A is still the next one in the stream.
  EXPECT_EQ(text->ReadContents(stream), 1);
  EXPECT_EQ(stream.ReadByteValue(), 0x2A);
  text->DeleteClientDocuments(0);
  delete text;
}

// The lines are the doctype name, the root element's name, the number of elements, one row for
// each element, and the second name. In the first row, 2100 is the connector, 4 the content type
// and 2 the number of content tokens; each token then takes three fields, as in 1003,1,to and
// 1004,1,body. The other rows have 0 tokens and end there.
const char kMemo[] =
    "MemoDTD\r\n"
    "memo\r\n"
    "3\r\n"
    "1,memo,2100,4,2,1003,1,to,1004,1,body\r\n"
    "1,to,2000,1,0\r\n"
    "1,body,2000,1,0\r\n"
    "MEMO2\r\n";

// The same with a comment line, a comment after a field and empty fields.
const char kMemoAnnotated[] =
    "* a memo, as a test writes it\r\n"
    "MemoDTD\r\n"
    "memo,,\r\n"
    "3\r\n"
    "1,memo,2100,,4,2,1003,1,to,1004,1,body\r\n"
    "*the second, with a comma\r\n"
    "1,to,2000,1,0,,\r\n"
    "1,body,2000,1,0\r\n"
    "MEMO2";

TEST_F(FileKindsTest, ADFPFileBuildsItsModel) {
  // Both texts must give the same model, so comments and empty fields may not shift the fields
  // that follow them.
  for (const char* text : {kMemo, kMemoAnnotated}) {
    Owned<MkDummyFileParser> dfp(MkFileTypeCode::kDummyParser);
    dfp->SetFileSpec(folder.Write("memo.dfp", text));
    dfp->Load();
    MkEddInfo* model = dfp->GetDTDModel();
    ASSERT_EQ(model, dfp->GetModel());
    EXPECT_EQ(dfp->GetClients()->Count(), 1);
    EXPECT_EQ(dfp->GetFirstRootUnit(), nullptr);
    EXPECT_EQ(FileKindsText(model->GetDoctypeName()), "MemoDTD ");
    EXPECT_EQ(FileKindsText(model->GetSecondName()), "MEMO2 ");
    EXPECT_EQ(model->GetDocSyntax(), nullptr);

    // Every name carries the reader's blank; two references to "to" are one element.
    MkIList* elements = dfp->GetElementList();
    ASSERT_EQ(elements->Count(), 3);
    // The lookup needs the trailing blank too, since the element was stored under the name as
    // read.
    MkHandle memoName("memo ");
    MkElement* memo = model->ElementByName(&memoName);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(model->GetElementSet()->GetRootElementId(), memo->GetElementId());
    EXPECT_EQ(memo->GetConnector(), 2100);
    EXPECT_EQ(memo->GetContentType(), 4);
    EXPECT_EQ(memo->CountContentTokens(), 2);
    EXPECT_NE(model->GetTreeRoot(), nullptr);
  }
}

TEST_F(FileKindsTest, ADamagedDFPFileIsRefusedWithoutReadingOn) {
  // Each text fails at a different point. The first row of "ends in a definition" promises 2
  // tokens but stops after one; "count too large" announces 999999999 elements and supplies one.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"ends in a definition", "MemoDTD\r\nmemo\r\n3\r\n1,memo,2100,4,2,1003,1,to"},
      {"ends before the second name", "MemoDTD\r\nmemo\r\n1\r\n1,memo,2000,1,0\r\n"},
      {"count too large", "MemoDTD\r\nmemo\r\n999999999\r\n1,memo,2000,1,0\r\nX\r\n"},
      {"negative count", "MemoDTD\r\nmemo\r\n-2\r\nX\r\n"},
      {"token count not a number", "MemoDTD\r\nmemo\r\n1\r\n1,memo,2000,1,many\r\nX\r\n"},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    Owned<MkDummyFileParser> dfp(MkFileTypeCode::kDummyParser);
    // Positions count from 1, so this is the document the file was made with. Finding the same
    // pointer after the exception shows that a refused load does not replace it.
    MkDataDoc* empty = vcast<MkDataDoc>(dfp->GetClients()->GetAt(1));
    dfp->SetFileSpec(folder.Write("bad.dfp", c.text));
    EXPECT_THROW(dfp->Load(), vargumentError) << c.name;
    EXPECT_EQ(dfp->GetClients()->GetAt(1), empty) << c.name;
  }
}

TEST_F(FileKindsTest, ASavedDFPFileBecomesAFileInTheInternalFormat) {
  Owned<MkDummyFileParser> dfp(MkFileTypeCode::kDummyParser);
  std::string path = folder.Write("memo.dfp", kMemo);
  dfp->SetFileSpec(path);
  dfp->Load();
  script.ExpectChooser(folder.Path("memo.vko"));
  EXPECT_EQ(dfp->Save(MkFileCmd::kSave, nullptr, nullptr), MkSaveResult::Saved);
  EXPECT_EQ(script.Choosers().back().title, "SGML files will be saved in Internal Format. Save As:");
  // The source keeps its text; from here on the file object refers to the new path instead.
  EXPECT_EQ(ScratchFolder::Read(path), kMemo);
  EXPECT_EQ(dfp->GetFileSpec(), folder.Path("memo.vko"));
  std::string saved = ScratchFolder::Read(folder.Path("memo.vko"));
  ASSERT_FALSE(saved.empty());
  // The DFP text begins with 'M', so a leading 'P' shows that the saved file is not a copy of it.
  EXPECT_EQ(saved[0], 'P');
}

TEST_F(FileKindsTest, AnUnsupportedFileHoldsOneItemAndNoEntitySet) {
  Owned<MkUnsupportedFile> file(MkFileTypeCode::kUnsupported);
  // Stops here on a failed cast, because the calls below would go through a null pointer.
  ASSERT_NE(file.file, nullptr);
  EXPECT_EQ(file->GetEntitySet(), nullptr);
  file->SetFileSpec(folder.Write("picture.bmp", "BM\x01\x02"));
  file->Load();
  EXPECT_EQ(file->GetClients()->Count(), 1);
  MkDataDSU* root = file->GetFirstRootUnit();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kDocumentRoot);
  ASSERT_EQ(root->ChildCount(), 1);
  auto* item = vcast<MkDataItem>(root->ChildAt(1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetKind(), MkUnitKind::kUnsupportedFile);
  EXPECT_EQ(item->GetItemCode(), MkItemCode::kUnsupportedFile);
  // The item stands for the file without holding any of its bytes.
  EXPECT_EQ(item->GetData(), nullptr);
  EXPECT_FALSE(file->IsModified());
}

TEST_F(FileKindsTest, AnUnsupportedFileIsNeverEmptiedByASave) {
  Owned<MkUnsupportedFile> file(MkFileTypeCode::kUnsupported);
  std::string path = folder.Write("picture.bmp", "BM\x01\x02");
  file->SetFileSpec(path);
  file->Load();
  // Set by hand so that the last check can show that refused saves leave the file marked as
  // modified.
  file->SetModified(1);
  for (std::int32_t command : {MkFileCmd::kSave, MkFileCmd::kSaveAs, MkFileCmd::kSaveOnClose}) {
    // Scripted inside the loop because each of the three commands is refused with a message of its
    // own.
    script.ExpectMessage("was not saved");
    EXPECT_EQ(file->Save(command, nullptr, nullptr), MkSaveResult::Failed) << command;
  }
  // Generation must leave no trace either: the folder still lists only the picture, and the stream
  // passed to GenerateDocument stays empty.
  file->Generate(MkOutputCode::kHTML, nullptr, nullptr);
  MemoryStream output;
  file->GenerateDocument(3100, MkOutputCode::kHTML, output, nullptr);
  EXPECT_TRUE(output.Bytes().empty());
  EXPECT_EQ(ScratchFolder::Read(path), "BM\x01\x02");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"picture.bmp"});
  EXPECT_TRUE(file->IsModified());
}

}  // namespace
