// The document object: a whole document stored and read back equal, the save flag that leaves
// the root unit out, the application's version, the page layout, the document's changes, and a
// version the application refuses, a DTD model shared with a document its tree ends, and the
// style match table it owns. Also the stored form of the page layout and the file
// manager's save flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/managers/MkEddMgr.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkVersion.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/ports/MkOutputCodes.h"
#include "syntax/MkOutputEscapes.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"

namespace {

using namespace MkUnitKind;

std::string DataDocText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// A document read from the bytes; DeleteTree ends it with the DTD model it read.
struct ReadDocument {
  explicit ReadDocument(const std::string& bytes) {
    MemoryStream stream(bytes);
    MkBasicData* object = stream.ReadObject();
    EXPECT_TRUE(stream.AtEnd()) << "bytes left after reading";
    doc = vcast<MkDataDoc>(object);
    if (!doc && object) object->DeleteTree(0);
  }
  ~ReadDocument() {
    if (doc) doc->DeleteTree(0);
  }
  ReadDocument(const ReadDocument&) = delete;
  ReadDocument& operator=(const ReadDocument&) = delete;
  MkDataDoc* operator->() const { return doc; }
  MkDataDoc* doc = nullptr;
};

// The book as a whole document: its model (the test's, never the document's to delete), a
// document root holding the sample, a page layout and a stand-in for the style match table.
class DocumentTest : public ::testing::Test {
 protected:
  DocumentTest() {
    book.m.model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    files.Init();
    document.Init();
    document.SetDTDModel(book.m.model);
    auto* root = new MkDataDZU(kDocumentRoot, book.Book());
    root->AddTopUnit(book.Sample());
    document.SetRootUnit(MkAdopt(root));
    MkPageLayoutData* layout = document.GetPageLayout();
    layout->SetHeaderTitle("Chapter");
    layout->SetFooterDate(1);
    layout->SetMargins(10, 20, 30, 40);
    document.SetStyleMatchTable(MkMake<MkHandle, MkEnd::DeleteTree>("styles"));
  }
  ~DocumentTest() override { files.Machine(MkFileManager::kCmdResetSaveFlags); }

  BookDocument book;
  MkDataDoc document;
  MkFileManager files;
};

TEST_F(DocumentTest, AStoredDocumentReadsBackEqual) {
  const std::string stored = Stored(&document);
  ReadDocument read(stored);
  ASSERT_NE(read.doc, nullptr);
  ASSERT_NE(read->GetDTDModel(), nullptr);
  EXPECT_NE(read->GetDTDModel(), book.m.model);
  ASSERT_NE(read->GetRootUnit(), nullptr);
  MkEddMgr manager(read->GetDTDModel());
  read->GetRootUnit()->BindDefinitions(&manager);

  EXPECT_EQ(Spell(read->GetRootUnit()), Spell(document.GetRootUnit()));
  EXPECT_EQ(read->GetRootUnit()->GetKind(), kDocumentRoot);
  MkPageLayoutData* layout = read->GetPageLayout();
  EXPECT_EQ(DataDocText(layout->GetHeaderTitle()), "Chapter");
  EXPECT_EQ(layout->GetFooterDate(), 1);
  std::int32_t margins[4];
  layout->GetMargins(margins);
  EXPECT_EQ(margins[3], 40);
  EXPECT_EQ(DataDocText(vcast<MkHandle>(read->GetStyleMatchTable())), "styles");
  ASSERT_NE(read->GetVersion(), nullptr);
  EXPECT_EQ(read->GetVersion()->GetValue(), kMkCurrentVersion);
  // Bound again, each part writes the same bytes: the tree with its kinds, paths, attribute
  // values and texts, the page layout and the table.
  EXPECT_EQ(Hex(Stored(read->GetRootUnit())), Hex(Stored(document.GetRootUnit())));
  EXPECT_EQ(Hex(Stored(read->GetPageLayout())), Hex(Stored(document.GetPageLayout())));
  EXPECT_EQ(Hex(Stored(read->GetStyleMatchTable())), Hex(Stored(document.GetStyleMatchTable())));
  EXPECT_EQ(DataDocText(read->GetDTDModel()->GetDoctypeName()), DataDocText(book.m.model->GetDoctypeName()));
  // Its generated output is the same document.
  EXPECT_EQ(Generated(read.doc, MkOutputCode::kXML), Generated(&document, MkOutputCode::kXML));
}

TEST_F(DocumentTest, TheSecondSaveFlagLeavesTheRootUnitOut) {
  MkFileManager::SetInstance(&files);
  files.Machine(MkFileManager::kCmdSetSaveFlags, MkMake<MkMachineData>(MkFileManager::kSaveEntitySet));
  EXPECT_EQ(MkFileManager::CurrentSaveFlags(), (std::pair<std::int32_t, std::int32_t>{1, 0}));
  ReadDocument read(Stored(&document));
  ASSERT_NE(read.doc, nullptr);
  EXPECT_EQ(read->GetRootUnit(), nullptr);
  EXPECT_NE(read->GetDTDModel(), nullptr);
  // The file manager kept the version of the document being read.
  EXPECT_EQ(files.GetLastVersion(), read->GetVersion());

  files.Machine(MkFileManager::kCmdResetSaveFlags);
  ReadDocument full(Stored(&document));
  EXPECT_NE(full->GetRootUnit(), nullptr);
  MkFileManager::SetInstance(nullptr);
}

TEST(MkFileManager, ADTDOutputSetsTheSaveFlagsUntilTheyAreSetBack) {
  MkFileManager files;
  files.Init();
  EXPECT_EQ(files.GetSaveFlags(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
  files.Machine(MkFileManager::kCmdSetSaveFlags, MkMake<MkMachineData>(std::int32_t{0}));
  // Latched: a second setting before the first is set back changes nothing.
  files.Machine(MkFileManager::kCmdSetSaveFlags, MkMake<MkMachineData>(std::int32_t{3}));
  EXPECT_EQ(files.GetSaveFlags(), (std::pair<std::int32_t, std::int32_t>{0, 0}));
  files.Machine(MkFileManager::kCmdResetSaveFlags);
  files.Machine(MkFileManager::kCmdSetSaveFlags, MkMake<MkMachineData>(std::int32_t{2}));
  EXPECT_EQ(files.GetSaveFlags(), (std::pair<std::int32_t, std::int32_t>{0, 2}));
  files.Machine(MkFileManager::kCmdResetSaveFlags);
  EXPECT_EQ(files.GetSaveFlags(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
  EXPECT_EQ(MkFileManager::CurrentSaveFlags(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
}

TEST_F(DocumentTest, WritingAdoptsTheApplicationsVersionWithoutOwningIt) {
  ReadDocument read(Stored(&document));
  MkVersion* own = read->GetVersion();
  ASSERT_NE(own, nullptr);
  MkVersion* application = MkShellQueries::Installed().ApplicationVersion();
  EXPECT_NE(own, application);
  Stored(read.doc);
  Stored(read.doc);
  EXPECT_EQ(read->GetVersion(), application);
  {
    MkOwner<MkDataDoc> plain = MkMake<MkDataDoc>();
    Stored(plain.get());
    plain.reset();  // must leave the application's version alone
  }
  EXPECT_EQ(application->GetValue(), kMkCurrentVersion);
}

// What XML can not hold outside every element (a text the document root holds itself) is said
// of the document; inside one, of the element.
TEST_F(DocumentTest, WhatXMLCanNotHoldOutsideEveryElementIsSaidOfTheDocument) {
  auto* root = static_cast<MkDataDZU*>(document.GetRootUnit());
  for (const char* where : {"title", "root"}) {
    MkDataDSU* holder = std::string(where) == "root" ? root : root->FindTopUnit()->FindChildUnitFor(book.Title());
    ASSERT_TRUE(holder);
    AppendTextItem(holder, "a\x02");
    try {
      Generated(&document, MkOutputCode::kXML);
      ADD_FAILURE() << where << ": written";
    } catch (const MkOutputEscapes::Unwritable& refused) {
      EXPECT_EQ(refused.Text(), std::string(std::string(where) == "root" ? "The document" : "The element \"title\"") +
                                    " holds a control character (byte 2) that XML can not hold: the XML is not written");
    }
    MkData* added = holder->ChildAt(holder->ChildCount());
    holder->RemoveChild(added);
    added->DeleteTree(0);
  }
}

TEST(MkDataDoc, ThePageLayoutIsMadeOnceAndReplacedByCopies) {
  MkDataDoc document;
  document.Init();
  MkPageLayoutData* layout = document.GetPageLayout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(document.GetPageLayout(), layout);
  MkPageLayoutData given;
  given.Init();
  given.SetHeaderTitle("Head");
  document.SetPageLayoutCopy(&given);
  EXPECT_NE(document.GetPageLayout(), &given);
  EXPECT_EQ(DataDocText(document.GetPageLayout()->GetHeaderTitle()), "Head");
}

TEST_F(DocumentTest, TheDocumentIsChangedWhenItsTreeTableOrModelIs) {
  document.ClearChanged();
  EXPECT_FALSE(document.IsChanged());
  MkDataDSU* top = static_cast<MkDataDZU*>(document.GetRootUnit())->FindTopUnit();
  SetFirstText(vcast<MkDataDSU>(top->ChildAt(1)), "changed");  // the title's text
  EXPECT_TRUE(document.IsChanged());

  document.ClearChanged();
  document.GetStyleMatchTable()->MarkChanged(MkSharedData::kCmdChanged, nullptr);
  EXPECT_TRUE(document.IsChanged());
  document.ClearChanged();
  book.m.model->MarkChanged(MkSharedData::kCmdChanged, nullptr);
  EXPECT_TRUE(document.IsChanged());
  document.ClearChanged();
  EXPECT_FALSE(document.IsChanged());
}

// A tree noted clean is not walked by the next clear, unless something was marked or the root
// replaced since; the clear after that walks it whatever was noted.
TEST_F(DocumentTest, ATreeNotedCleanIsWalkedAgainOnceAnythingChanged) {
  MkDataDSU* top = static_cast<MkDataDZU*>(document.GetRootUnit())->FindTopUnit();
  auto* title = vcast<MkDataDSU>(top->ChildAt(1));
  const struct {
    const char* what;
    bool markedBefore, markedAfter, replacedAfter, walked;
  } cases[] = {
      {"a text changed after the note", false, true, false, true},
      {"the root replaced after the note", true, false, true, true},
      {"nothing since the note (the note is trusted)", true, false, false, false},
  };
  for (const auto& c : cases) {
    document.ClearChanged();
    document.ClearChanged();
    ASSERT_FALSE(title->IsChanged()) << c.what;
    if (c.markedBefore) title->MarkChanged(MkSharedData::kCmdChanged, nullptr);
    document.NoteRootClean();
    if (c.markedAfter) SetFirstText(title, "changed");  // the text, the title and the units above
    if (c.replacedAfter) {
      MkDataDSU* root = document.GetRootUnit();
      document.SetRootUnit(MkAdopt(root));  // the same tree, held anew
    }
    ASSERT_TRUE(title->IsChanged()) << c.what;
    document.ClearChanged();
    EXPECT_EQ(title->IsChanged(), !c.walked) << c.what;
    document.ClearChanged();
    EXPECT_FALSE(title->IsChanged()) << c.what << ": the note holds for one clear";
  }
}

// A DTD model whose end the test sees.
class WatchedModel : public MkEddInfo {
 public:
  explicit WatchedModel(bool* gone) : m_gone(gone) {}
  ~WatchedModel() override { *m_gone = true; }

 private:
  bool* m_gone;
};

// An item's data that ends another document of the same model when its tree goes, as a file
// reference does with the file it shows; it notes whether the model was still there after.
class EndsAnotherDocument : public MkSharedData {
 public:
  EndsAnotherDocument(MkDataDoc* other, const bool* modelGone, bool* modelKept)
      : m_other(other), m_modelGone(modelGone), m_modelKept(modelKept) {}
  void DeleteTree(std::intptr_t arg) override {
    m_other->ReleaseUse();  // the other file's last user leaves, and the file ends its document
    m_other->DeleteTree(arg);
    *m_modelKept = !*m_modelGone;
    MkSharedData::DeleteTree(arg);
  }

 private:
  MkDataDoc* m_other;
  const bool* m_modelGone;
  bool* m_modelKept;
};

TEST(MkDataDoc, AModelSharedWithADocumentItsTreeEndsLastsUntilBothAreGone) {
  bool gone = false;
  auto* model = new WatchedModel(&gone);
  model->Init();
  auto usingTheModel = [model] {
    MkDataDoc* made = MkMake<MkDataDoc>().release();
    made->SetDTDModel(model);
    model->AddUse();
    return made;
  };
  MkDataDoc* shown = usingTheModel();
  MkDataDoc* document = usingTheModel();
  auto* root = new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr);
  bool kept = false;
  root->AppendUnit(root->NewRefItem(MkItemCode::kFileRef,
                                    MkMake<EndsAnotherDocument, MkEnd::DeleteSelf>(shown, &gone, &kept)));
  document->SetRootUnit(MkAdopt(root));
  // As its file's last user leaves: the use goes, then the document.
  document->ReleaseUse();
  document->DeleteTree(0);
  EXPECT_TRUE(kept) << "the model outlives the other document while this one's tree still goes";
  EXPECT_TRUE(gone) << "and goes with the last document";
}

// The document owns its style match table: one set in place of another ends the one held.
TEST(MkDataDoc, ATableSetInPlaceOfAnotherEndsTheOneHeldBefore) {
  bool gone = false;
  class WatchedTable : public MkHandle {
   public:
    explicit WatchedTable(bool* flag) : MkHandle("held"), m_flag(flag) {}
    ~WatchedTable() override { *m_flag = true; }

   private:
    bool* m_flag;
  };
  MkDataDoc document;
  document.Init();
  document.SetStyleMatchTable(MkMake<WatchedTable, MkEnd::DeleteTree>(&gone));
  MkBasicData* held = document.GetStyleMatchTable();
  document.SetStyleMatchTable(MkMake<MkHandle, MkEnd::DeleteTree>("new"));
  EXPECT_TRUE(gone) << "not left behind";
  EXPECT_NE(document.GetStyleMatchTable(), held);
  document.SetStyleMatchTable(MkOwner<MkBasicData, MkEnd::DeleteTree>());
  EXPECT_EQ(document.GetStyleMatchTable(), nullptr);
}

TEST(MkDataDoc, AChangedPageLayoutIsAChangeOfTheDocumentUntilCleared) {
  MkDataDoc document;
  document.Init();
  document.GetPageLayout()->MarkChanged(MkSharedData::kCmdChanged, nullptr);
  EXPECT_TRUE(document.IsChanged()) << "the layout is saved with the document";
  document.ClearChanged();
  EXPECT_FALSE(document.IsChanged());
  EXPECT_FALSE(document.GetPageLayout()->IsChanged());
}

TEST(MkDataDoc, AnEmptyDocumentClearsAndForwardsNothing) {
  MkDataDoc document;
  document.Init();
  document.ClearChanged();
  EXPECT_FALSE(document.IsChanged());
  EXPECT_EQ(document.GetPrincipal(), nullptr);
  EXPECT_EQ(document.TreeQuery(), 0);
  EXPECT_EQ(WrittenText(&document), "");
  EXPECT_EQ(Generated(&document, MkOutputCode::kXML), "");
  document.DeleteClientsMatching(nullptr, 0);
  // Without a model the definition tree and the model are null objects.
  EXPECT_EQ(Hex(Stored(&document)),
            "21 00 00 00 8D 00 00 00 00 00 21 00 00 00 FA 00 57 30 31 61 "
            "16 00 00 00 16 00 00 00 16 00 00 00 16 00 00 00 16 00 00 00");
}

TEST_F(DocumentTest, TheModelIsTheDocumentsKey) {
  EXPECT_EQ(document.GetKey(), reinterpret_cast<std::intptr_t>(book.m.model));
  document.SetKey(0);
  EXPECT_EQ(document.GetDTDModel(), nullptr);
  document.SetKey(reinterpret_cast<std::intptr_t>(book.m.model));
  EXPECT_EQ(document.GetDTDModel(), book.m.model);
  book.m.model->AddUse();
  EXPECT_EQ(document.ReleaseUse(), 0);
  EXPECT_EQ(document.GetUseCount(), 0);
}

TEST_F(DocumentTest, UnbindingTheRootLeavesEveryUnitWithAStoredPath) {
  document.UnbindRootDefinitions();
  MkDataDSU* root = document.GetRootUnit();
  EXPECT_EQ(root->GetDefinition(), nullptr);
  EXPECT_EQ(vcast<MkDataDSU>(root->ChildAt(1))->GetDefinition(), nullptr);
  root->BindDefinitions(&book.m.manager);
  EXPECT_EQ(vcast<MkDataDSU>(root->ChildAt(1))->GetDefinition(), book.Book());
}

// A version that the application refuses to read.
class RefusingShell : public MkShellQueries {
 public:
  class Refusing : public MkVersion {
   public:
    Refusing() : MkVersion(kMkCurrentVersion) {}
    bool IsCompatible(const MkVersion*) const override { return false; }
  };
  RefusingShell() { Install(this); }
  ~RefusingShell() override { Remove(this); }
  MkVersion* ApplicationVersion() override { return &version; }
  Refusing version;
};

TEST_F(DocumentTest, ARefusedVersionStopsTheReadWithAMessage) {
  const std::string stored = Stored(&document);
  ScopedResourceTree resources(
      R"({"Strings": {"1099": ["", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                   "Cannot read this version"]}})");
  RefusingShell shell;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("Cannot read this version");
  MemoryStream stream(stored);
  EXPECT_THROW(delete stream.ReadObject(), vabandon);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(script.Messages().size(), 1u);
}

TEST(MkPageLayoutData, ANewLayoutIsStoredWithEmptyTitlesAndMarginsOf30) {
  MkPageLayoutData layout;
  layout.Init();
  EXPECT_EQ(Hex(Stored(&layout)),
            "21 00 00 00 C8 00 21 00 00 00 92 00 FF FF FF FF 21 00 00 00 92 00 FF FF FF FF "
            "00 00 00 00 1E 00 00 00 1E 00 00 00 1E 00 00 00 1E 00 00 00");
  // Any byte but 0 is a flag that is on, read back as it is.
  MemoryStream stream(
      FromHex("21 00 00 00 C8 00 16 00 00 00 16 00 00 00 01 FF 00 02 "
              "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"));
  std::unique_ptr<MkBasicData> read(stream.ReadObject());
  auto* copy = vcast<MkPageLayoutData>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetHeaderPageNo(), 1);
  EXPECT_EQ(copy->GetHeaderDate(), 255);
  EXPECT_EQ(copy->GetFooterDate(), 2);
  EXPECT_EQ(DataDocText(copy->GetHeaderTitle()), "");
  std::unique_ptr<MkPageLayoutData> clone(copy->Clone());
  std::int32_t margins[4];
  clone->GetMargins(margins);
  EXPECT_EQ(margins[0], 1);
  EXPECT_EQ(margins[3], 4);
  EXPECT_EQ(clone->GetHeaderDate(), 255);
}

}  // namespace
