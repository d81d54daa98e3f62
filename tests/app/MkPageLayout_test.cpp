// The page layout of a document in its dialog: the margins shown in
// millimetres and kept in points, Reset and OK, a second opening that
// lengthens no title, the dialog led by the editing window; and, with the
// real main window, the layout typed, saved and read back, with pictures of
// the application's dialogs and pages.
#include <gtest/gtest.h>

#include <string>

#include "app/MkAppInteraction.h"
#include "app/MkApplWindow.h"
#include "app/MkDialog.h"
#include "app/MkDocWindow.h"
#include "app/MkGUIPage.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkOtherCharDial.h"
#include "app/MkPageLayoutDial.h"
#include "app/MkPrefsDial.h"
#include "app/MkProgressDialog.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/managers/MkEddMgr.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

// Gives "(none)" for a null handle or one without text, so a missing title fails differently from
// an empty one.
std::string TextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("(none)");
}

// Each test gets a freshly written memo, opened without its page layout dialog. Commands go
// through the document, and the helpers read both sides of the exchange: Margins what the fields
// show in millimetres, Stored what the document keeps in points. The dialog exists only once a
// test has run kPageLayout, so the field helpers may be used only after that.
class PageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    // A fatal failure here skips the test body, but TearDown still runs; it uses only the
    // application and the script, so a null document does no harm there.
    ASSERT_TRUE(WriteMemo(memo));
    document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
    ASSERT_TRUE(document);
  }
  // As Quit does: the saves are settled before the application goes.
  void TearDown() override {
    EXPECT_TRUE(app->CloseAll());
    EXPECT_EQ(script.Verify(), "");
  }
  // Null until the first kPageLayout; asked of the document each time, so it follows the member
  // when a test reopens the memo.
  MkPageLayoutDial* Dialog() { return document->GetPageLayoutDialog(); }
  vtextitem* Text(const char* name) { return vcast<vtextitem>(Dialog()->GetDialog()->FindItem(vnameIntern(name))); }
  vtoggle* Toggle(const char* name) { return vcast<vtoggle>(Dialog()->GetDialog()->FindItem(vnameIntern(name))); }
  // The four margin fields: top, left, bottom, right.
  std::string Margins() {
    return Text(MkPageLayoutDial::kMarginTop)->GetText() + " " + Text(MkPageLayoutDial::kMarginLeft)->GetText() +
           " " + Text(MkPageLayoutDial::kMarginBottom)->GetText() + " " +
           Text(MkPageLayoutDial::kMarginRight)->GetText();
  }
  // The stored points in the order of Margins: top, left, bottom, right. Works without the dialog,
  // as it reads the document's data.
  std::string Stored() {
    std::int32_t points[4];
    document->GetPageLayoutData()->GetMargins(points);
    return std::to_string(points[0]) + " " + std::to_string(points[1]) + " " + std::to_string(points[2]) + " " +
           std::to_string(points[3]);
  }
  MkDocWindow* EditingWindow() {
    MkEditMgrVCtrl* edit = document->GetEditManager();
    return edit ? edit->GetWindow() : nullptr;
  }

  // The order matters: members are destroyed from the last to the first, so the application goes
  // while the script's scope and the folder holding its memo still exist.
  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkMultiFileDoc* document = nullptr;
};

TEST_F(PageLayout, TheDialogShowsTheDefaultsInMillimetresAndIsLedByTheEditingWindow) {
  document->Machine(MkCmd::kPageLayout);
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->GetData(), document->GetPageLayoutData());
  EXPECT_EQ(Dialog()->GetTarget(), nullptr);
  EXPECT_EQ(Dialog()->GetDialog()->GetTitle(), "memo.vko:PageLayout");
  ASSERT_TRUE(EditingWindow());
  EXPECT_EQ(Dialog()->GetDialog()->GetLeader(), EditingWindow()) << "a document's dialog";
  EXPECT_TRUE(Dialog()->GetDialog()->IsOpen());
  // The default of 30 points is 10.58 mm, and the fraction is dropped.
  EXPECT_EQ(Margins(), "10 10 10 10");
  EXPECT_EQ(Text(MkPageLayoutDial::kHeaderTitle)->GetText(), "");
  EXPECT_FALSE(Toggle(MkPageLayoutDial::kHeaderPageNo)->IsOn());

  // An unchanged OK goes through the conversions: 30 points come back 29.
  EXPECT_FALSE(document->HasChangedFiles());
  // The 10 shown is 28.35 points and is stored as 29, so even an untouched OK alters the data and
  // marks the document changed.
  document->Machine(MkCmd::kPlOK);
  EXPECT_EQ(Stored(), "29 29 29 29");
  EXPECT_TRUE(document->HasChangedFiles()) << "a changed layout is something to save";
  // Saving clears the change, so that closing in TearDown finds nothing left to save.
  document->Machine(MkCmd::kSaveFile);
  EXPECT_FALSE(document->HasChangedFiles());
}

TEST_F(PageLayout, ApplyAndResetGoThroughTheMillimetreConversions) {
  document->Machine(MkCmd::kPageLayout);
  ASSERT_TRUE(Dialog());
  // The rows fit a factor of 72 / 25.4 cut to a whole number, plus one unless the value is zero:
  // 25 mm is 70.87 and gives 71, while -5 mm is -14.17 and gives -13. Going back only cuts, so -13
  // points, or -4.59 mm, shows as -4. The rows share one document and run in order: the fourth
  // keeps the -13 and 26 left by the third. In the last, 99999 is held to 32767 mm, which is 92883
  // points; on the way back the points are held to 32767 too, which shows 11559.
  const struct {
    const char* typed;    // top, left, bottom, right in millimetres
    const char* stored;   // in points
    const char* shown;    // after Reset
  } cases[] = {
      {"10 10 10 10", "29 29 29 29", "10 10 10 10"},
      {"0 25 100 1", "0 71 284 3", "0 25 100 1"},
      {"-5 7 9 11", "-13 20 26 32", "-4 7 9 11"},
      // A field without a number keeps its margin.
      {"abc 12 x 50", "-13 35 26 142", "-4 12 9 50"},
      // The conversions take 16 bits: a larger number goes in as the largest.
      {"99999 0 0 0", "92883 0 0 0", "11559 0 0 0"},
  };
  // The same order as the numbers in each row, since the loop below hands them out by position.
  const char* fields[] = {MkPageLayoutDial::kMarginTop, MkPageLayoutDial::kMarginLeft,
                          MkPageLayoutDial::kMarginBottom, MkPageLayoutDial::kMarginRight};
  for (const auto& c : cases) {
    std::string typed = c.typed;
    for (const char* field : fields) {
      // Cuts off the word before the next blank; for the last word there is no blank, so the whole
      // rest is taken and nothing remains.
      const std::size_t blank = typed.find(' ');
      Text(field)->SetText(typed.substr(0, blank));
      typed = blank == std::string::npos ? "" : typed.substr(blank + 1);
    }
    Dialog()->Notify(MkCmd::kPlOK);
    EXPECT_EQ(Stored(), c.stored) << c.typed;
    // A value that no row expects, so the check passes only if Reset really fills all four fields
    // again.
    for (const char* field : fields) Text(field)->SetText("77");
    Dialog()->Notify(MkCmd::kPlReset);
    EXPECT_EQ(Margins(), c.shown) << c.typed;
  }

  Text(MkPageLayoutDial::kHeaderTitle)->SetText("Head");
  Text(MkPageLayoutDial::kFooterTitle)->SetText("Foot");
  // One toggle is set in the header and the other one in the footer, so flags stored crosswise
  // would show up in the four checks below.
  Toggle(MkPageLayoutDial::kHeaderDate)->SetOn(true);
  Toggle(MkPageLayoutDial::kFooterPageNo)->SetOn(true);
  document->Machine(MkCmd::kPlOK);
  MkPageLayoutData* data = document->GetPageLayoutData();
  EXPECT_EQ(TextOf(data->GetHeaderTitle()), "Head");
  EXPECT_EQ(TextOf(data->GetFooterTitle()), "Foot");
  EXPECT_EQ(data->GetHeaderPageNo(), 0);
  EXPECT_EQ(data->GetHeaderDate(), 1);
  EXPECT_EQ(data->GetFooterPageNo(), 1);
  EXPECT_EQ(data->GetFooterDate(), 0);

  // Reset after editing brings back what is stored.
  Text(MkPageLayoutDial::kHeaderTitle)->SetText("changed");
  Toggle(MkPageLayoutDial::kHeaderDate)->SetOn(false);
  document->Machine(MkCmd::kPlReset);
  EXPECT_EQ(Text(MkPageLayoutDial::kHeaderTitle)->GetText(), "Head");
  EXPECT_TRUE(Toggle(MkPageLayoutDial::kHeaderDate)->IsOn());
  EXPECT_EQ(TextOf(data->GetHeaderTitle()), "Head") << "Reset leaves the data";
  document->Machine(MkCmd::kSaveFile);
}

TEST_F(PageLayout, ASecondOpeningLeavesBothTitlesAsTheyWere) {
  // The handle itself is kept as well as its text: opening the dialog must neither replace the
  // document's title nor append the dialog's suffix to it.
  MkHandle* own = document->GetTitle();
  document->Machine(MkCmd::kPageLayout);
  MkPageLayoutDial* first = Dialog();
  ASSERT_TRUE(first);
  first->Close();
  document->Machine(MkCmd::kPageLayout);
  EXPECT_EQ(Dialog(), first) << "made once and kept";
  EXPECT_TRUE(first->GetDialog()->IsOpen());
  EXPECT_EQ(first->GetDialog()->GetTitle(), "memo.vko:PageLayout");
  EXPECT_EQ(document->GetTitle(), own);
  EXPECT_EQ(TextOf(document->GetTitle()), "memo.vko");
  first->Notify(MkCmd::kDialogActivated);  // ignored
  EXPECT_EQ(first->GetDialog()->GetTitle(), "memo.vko:PageLayout");
}

// Both commands come before any kPageLayout, so the document must cope with having no dialog, and
// must neither make one nor count as changed.
TEST_F(PageLayout, ItsButtonsWithoutTheDialogDoNothing) {
  document->Machine(MkCmd::kPlOK);
  document->Machine(MkCmd::kPlReset);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(document->HasChangedFiles());
}

TEST_F(PageLayout, AnyDocumentDialogIsLedByItsEditingWindow) {
  MkGUIPage page;
  page.Init();
  page.Open(document, nullptr, nullptr, MkGUIPage::kDoctypeComment);
  ASSERT_TRUE(EditingWindow());
  EXPECT_EQ(page.GetDialog()->GetLeader(), EditingWindow());
  // A match at position 0 means the title begins with the file's name; what follows it is left
  // open.
  EXPECT_EQ(page.GetDialog()->GetTitle().rfind("memo.vko", 0), 0u);
  MkGUIPage log;
  log.Init();
  log.Open(nullptr, nullptr, nullptr, MkGUIPage::kParseLog);
  EXPECT_EQ(log.GetDialog()->GetLeader(), app->GetMainWindow()) << "no document: the main window";
}

// --- With the real main window ---

std::string Picture(const char* name) { return vfs::ProgramDirectory() + "/" + name; }

TEST_F(PageLayout, TypedInTheDialogTheLayoutIsSavedAndReadBack) {
  app->GetMainWindow()->Open();
  DrainPosted();
  vmenuItem* item = app->GetMainWindow()->GetMenuBar()->GetMenuAt(0)->FindItem(vnameIntern("PageLayout"));
  ASSERT_TRUE(item);
  vsimulate::Pick(*item);
  DrainPosted();
  ASSERT_TRUE(Dialog()) << "File > Page Layout... opens it";
  MkDialog* window = Dialog()->GetDialog();
  EXPECT_EQ(window->GetTitle(), "memo.vko:PageLayout");
  vsimulate::Idle();

  ASSERT_TRUE(Text(MkPageLayoutDial::kHeaderTitle)->TakeFocus());
  vsimulate::Type(*window, "Quarterly memo");
  // What is typed replaces the 10 already in the field: the check after OK finds 43 points, which
  // is 15 mm, not the thousands that 1015 or 1510 would give.
  ASSERT_TRUE(Text(MkPageLayoutDial::kMarginTop)->TakeFocus());
  vsimulate::Type(*window, "15");
  ASSERT_TRUE(Text(MkPageLayoutDial::kMarginLeft)->TakeFocus());
  vsimulate::Type(*window, "20");
  vsimulate::Click(*Toggle(MkPageLayoutDial::kHeaderPageNo));
  EXPECT_TRUE(window->SavePng(Picture("varek_page_layout.png")));
  vsimulate::Click(*window->FindItem(vnameIntern("plOK")));
  DrainPosted();
  // 15 mm is 42.52 points and 20 mm is 56.69, stored as 43 and 57; the two untouched margins go
  // from 10 mm to 29.
  EXPECT_EQ(Stored(), "43 57 29 29") << "OK reached the document";

  app->DoCommand(MkCmd::kSaveFile, nullptr);
  DrainPosted();
  EXPECT_FALSE(document->HasChangedFiles());
  ASSERT_TRUE(app->CloseAll());
  // With no document left open, the layout checked below must come from the saved file and not
  // from memory. The old document pointer is not to be used until it is set again.
  ASSERT_EQ(app->SubControlCount(), 0);

  document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  MkPageLayoutData* data = document->GetPageLayoutData();
  ASSERT_TRUE(data);
  EXPECT_EQ(TextOf(data->GetHeaderTitle()), "Quarterly memo");
  EXPECT_EQ(data->GetHeaderPageNo(), 1);
  EXPECT_EQ(data->GetHeaderDate(), 0);
  EXPECT_EQ(Stored(), "43 57 29 29");
  document->Machine(MkCmd::kPageLayout);
  ASSERT_TRUE(Dialog());
  // 43 and 57 points are 15.17 and 20.11 mm, so the typed numbers come back unchanged.
  EXPECT_EQ(Margins(), "15 20 10 10");
}

// Mostly a smoke test: each dialog is filled without a user and drawn to a PNG in the program's
// directory, and a picture that can't be saved fails the test.
TEST_F(PageLayout, PicturesOfTheApplicationsDialogsAndPages) {
  app->GetMainWindow()->Open();
  DrainPosted();

  MkPrefsDial preferences;
  preferences.Init();
  preferences.Setup(nullptr, nullptr);
  preferences.Open();
  preferences.SetupItems(nullptr, MkPrefsDial::kFileRefs | MkPrefsDial::kModeUnderColour | MkPrefsDial::kIndentTags);
  preferences.Show();
  EXPECT_TRUE(preferences.GetDialog()->SavePng(Picture("varek_preferences.png")));

  // The list stays owned here and the dialog gets a bare pointer; declared before the dialog, it
  // is destroyed after it.
  MkOwner<MkIList> names = MkMake<MkIList>();
  names->AddNameNumberObject(std::make_unique<std::string>("eacute"), 233, nullptr);
  names->AddNameNumberObject(std::make_unique<std::string>("copy"), 169, nullptr);
  MkOtherCharDial other;
  other.Init();
  other.Setup(nullptr, names.get());
  other.ShowChoice(1);
  other.Preview();
  other.Show();
  EXPECT_TRUE(other.GetDialog()->SavePng(Picture("varek_other_char.png")));

  // Uses the fixture's script, so anything unexpected it is asked would count in TearDown's check.
  MkAppInteraction service(&script);
  service.ProgressBegin("", "", 100);
  service.ProgressStep(42);
  ASSERT_TRUE(service.GetProgress());
  EXPECT_EQ(service.GetProgress()->GetCount(), 42);
  EXPECT_TRUE(service.GetProgress()->GetDialog()->SavePng(Picture("varek_progress.png")));
  service.ProgressEnd();

  MkEddInfo* model = document->GetEddMgr() ? document->GetEddMgr()->GetEddInfo() : nullptr;
  ASSERT_TRUE(model);
  MkEddData* root = model->GetTreeRoot();
  ASSERT_TRUE(root && root->GetDefinition());
  // The comment page takes its text from this attachment on the root element's definition, so it
  // has to be set before the page opens.
  root->GetDefinition()->SetAttachment(MkMake<MkHandle>("A memo: whom it is to, then its body."));
  MkGUIPage info;
  info.Init();
  info.Open(document, nullptr, root, MkGUIPage::kElementComment);
  info.Show();
  EXPECT_EQ(info.GetPageText(), "A memo: whom it is to, then its body.");
  EXPECT_TRUE(info.GetDialog()->SavePng(Picture("varek_info_page.png")));

  MkGUIPage log;
  log.Init();
  log.Open(nullptr, nullptr, nullptr, MkGUIPage::kParseLog);
  const std::string lines = "memo.xml, line 3: the element \"too\" is not declared.\n"
                            "memo.xml, line 7: the end tag \"memo\" is missing.\n";
  log.AppendText(&lines, true);
  log.Show();
  EXPECT_TRUE(log.GetDialog()->SavePng(Picture("varek_parse_log.png")));
}

}  // namespace
