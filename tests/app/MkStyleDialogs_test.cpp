// The text and table style dialogs opened the way a user opens them, with the real main window
// and memo.vko: Styles > Text Styles..., a name typed, a font from the chooser, Set Style, and
// the style is listed and in "VkStyles.txt" at the end. The dialogs' validated fields at and
// beyond their bounds. Each dialog, and a style sample, leaves a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/MkDialog.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkStyleEditDial.h"
#include "app/MkStyleTableDial.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLookup.h"
#include "kit/core/vfs.h"
#include "kit/core/vresource.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtextview.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "views/MkDomainView.h"
#include "views/MkListView.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"
#include "views/base/MkCommands.h"
#include "views/base/MkPopUp.h"

namespace {

std::string StylePicture(const char* name) { return vfs::ProgramDirectory() + "/" + name; }

std::string StyleMessage(std::int32_t entry) { return MkResourceLookup::String(MkStyleCode::kEditList, entry); }

template <class T>
T* StyleItem(MkDialogML* dialog, const char* name) {
  return vcast<T>(dialog->GetDialog()->FindItem(vnameIntern(name)));
}

class StyleDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    list = folder.Path("VkStyles.txt");
    std::ofstream(list, std::ios::binary) << "";
    ASSERT_TRUE(WriteMemo(memo));
    styles = MkStyleMgr::Instance();
    ASSERT_TRUE(styles);
    styles->SetStyleListPath(list);
    app->GetMainWindow()->Open();
    vmenuItem* open = MenuItem(app.app, "OpenFile");
    ASSERT_TRUE(open);
    script.ExpectChooser(memo);
    vsimulate::Pick(*open);
    DrainPosted();
    ASSERT_EQ(app->SubControlCount(), 1);
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

  MkStyleEditDial* OpenTextStyles() {
    vmenuItem* item = MenuItem(app.app, "TextStyles");
    EXPECT_TRUE(item);
    if (!item) return nullptr;
    vsimulate::Pick(*item);
    DrainPosted();
    return styles->GetTextStyleDialog();
  }
  MkStyleTableDial* OpenTableStyles() {
    vmenuItem* item = MenuItem(app.app, "TableStyles");
    EXPECT_TRUE(item);
    if (!item) return nullptr;
    vsimulate::Pick(*item);
    DrainPosted();
    return styles->GetTableStyleDialog();
  }

  TempFolder folder;
  std::string memo;
  std::string list;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  std::unique_ptr<StartedApp> started = std::make_unique<StartedApp>();
  StartedApp& app = *started;
  MkStyleMgr* styles = nullptr;
};

TEST_F(StyleDialogs, ATextStyleSetInTheDialogIsListedAndWrittenAtTheEnd) {
  MkStyleEditDial* dialog = OpenTextStyles();
  ASSERT_TRUE(dialog) << "the menu reaches the style manager";
  MkDialog* window = dialog->GetDialog();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(dialog->GetCurrentStyle(), styles->HighlightStyle()) << "it opens on style 11";
  EXPECT_EQ(dialog->GetListView()->GetList()->GetRowCount(), 3);

  auto* name = StyleItem<vtextitem>(dialog, "stSaveName");
  ASSERT_TRUE(name);
  name->SetText("");
  ASSERT_TRUE(name->TakeFocus());
  vsimulate::Type(*window, "memo-quote");
  EXPECT_EQ(name->GetText(), "memo-quote");
  StyleItem<vtextitem>(dialog, "stInset")->SetText("15");
  StyleItem<vtextitem>(dialog, "stAdornText")->SetText("Note:");
  script.ExpectFontChooser("family:times-size:14");
  vsimulate::Click(*StyleItem<vbutton>(dialog, "stSetFont"));
  DrainPosted();
  ASSERT_TRUE(dialog->GetFont());
  EXPECT_EQ(dialog->GetFont()->GetSpec(), "family:times-size:14");
  EXPECT_EQ(StyleItem<vtextitem>(dialog, "stFontName")->GetText(), dialog->GetFont()->GetDisplayName());
  vsimulate::Click(*StyleItem<vbutton>(dialog, "stSetStyle"));
  DrainPosted();

  MkIList* texts = styles->TextStyles();
  ASSERT_EQ(texts->Count(), 4);
  EXPECT_EQ(dialog->GetListView()->GetList()->GetRowCount(), 4) << "the list shows the new style";
  auto* set = static_cast<MkStyleText*>(texts->ObjectForName("memo-quote"));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetId(), 2000);
  EXPECT_EQ(styles->LastStyleId(), 2000);
  EXPECT_EQ(set->GetValue(), 43) << "15 mm";
  EXPECT_EQ(set->AdornText(), "Note:");
  EXPECT_EQ(dialog->GetCurrentStyle(), set);
  EXPECT_EQ(dialog->GetListView()->SelectedEntry(), texts->PositionOfObject(set));
  EXPECT_TRUE(window->SavePng(StylePicture("varek_text_style_dialog.png")));

  MkStyleTableDial* tables = OpenTableStyles();
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->GetCurrentStyle(), styles->FirstTableStyle());
  EXPECT_TRUE(tables->GetDialog()->SavePng(StylePicture("varek_table_style_dialog.png")));

  // The sample a text view shows in the style's inset, before the text.
  vpane pane;
  pane.Init();
  pane.SetBounds({0, 0, 260, 40});
  MkStyleAdorn sample;
  sample.Init();
  sample.SetUp(nullptr, &pane, nullptr, set);
  sample.SetSampleBounds({4, 10, set->GetValue(), 20});
  vtextitem text;
  text.Init();
  text.SetText("Bring the minutes of the last meeting.");
  text.SetBounds({4 + set->GetValue(), 10, 220, 20});
  pane.AppendItem(&text);
  EXPECT_EQ(sample.GetText(), "Note:");
  EXPECT_TRUE(pane.SavePng(StylePicture("varek_style_sample.png"), {0, 0, 260, 40}));
  pane.RemoveItem(&text);
  pane.RemoveItem(&sample);

  started.reset();  // the application ends: the style list is rewritten
  const std::string written = vfs::ReadWhole(list);
  EXPECT_NE(written.find("100,+++\r\n102,2000\r\n101,memo-quote\r\n103,family:times-size:14\r\n"), std::string::npos)
      << written;
  EXPECT_NE(written.find("108,43\r\n109,Note:\r\n"), std::string::npos) << written;
}

TEST_F(StyleDialogs, TheDialogsRefuseWhatWouldNotReadBackAndValuesOutOfRange) {
  MkStyleEditDial* text = OpenTextStyles();
  ASSERT_TRUE(text);
  const struct {
    const char* name;
    const char* adorn;
    const char* inset;
    std::string told;
  } refused[] = {
      {"", "", "0", StyleMessage(36)},
      {"a,b", "", "0", "its name holds a comma"},
      {"*a", "", "0", "its name begins with \"*\""},
      {"ok", "x,y", "5", "its adornment text holds a comma"},
      {"ok", "Note:", "0", StyleMessage(39)},
      {"ok", "", "401", StyleMessage(22)},
      {"highlights", "", "0", StyleMessage(8)},
  };
  for (const auto& c : refused) {
    text->SetSaveName(c.name);
    text->SetAdornText(c.adorn);
    StyleItem<vtextitem>(text, "stInset")->SetText(c.inset);
    script.ExpectMessage(c.told);
    styles->Machine(MkCmd::kStSetStyle);
    EXPECT_EQ(styles->TextStyles()->Count(), 3) << c.name;
    EXPECT_EQ(script.Verify(), "") << c.name;
  }
  EXPECT_EQ(StyleItem<vtextitem>(text, "stInset")->GetText(), "0") << "the bad inset was reset";
  // The inset in millimetres at and beyond its bounds, and the conversions.
  const struct {
    const char* typed;
    std::int16_t points;
    bool told;
  } insets[] = {{"0", 0, false}, {"10", 29, false}, {"400", 1134, false}, {"401", 0, true}, {"-1", 0, true}, {"x", 0, true}};
  for (const auto& c : insets) {
    StyleItem<vtextitem>(text, "stInset")->SetText(c.typed);
    if (c.told) script.ExpectMessage(StyleMessage(22));
    EXPECT_EQ(text->GetInset(), c.points) << c.typed;
    EXPECT_EQ(script.Verify(), "") << c.typed;
  }
  text->SetInset(29);
  EXPECT_EQ(StyleItem<vtextitem>(text, "stInset")->GetText(), "10");
  text->SetJustification(2);
  EXPECT_EQ(text->GetJustification(), 2);
  text->SetColourCode(104);
  EXPECT_EQ(text->GetColourCode(), 104);
  text->ShowStyle(nullptr);
  EXPECT_EQ(StyleItem<vtextitem>(text, "stSaveName")->GetText(), "");

  MkStyleTableDial* table = OpenTableStyles();
  ASSERT_TRUE(table);
  const struct {
    const char* item;
    std::int16_t (MkStyleTableDial::*get)();
    const char* typed;
    std::int16_t answer;
    const char* reset;
    std::int32_t message;
  } bounds[] = {
      {"ttHeight", &MkStyleTableDial::GetHeight, "6", 6, nullptr, 28},
      {"ttHeight", &MkStyleTableDial::GetHeight, "54", 54, nullptr, 28},
      {"ttHeight", &MkStyleTableDial::GetHeight, "55", 0, "18", 28},
      {"ttHeight", &MkStyleTableDial::GetHeight, "5", 0, "18", 28},
      {"ttWidth", &MkStyleTableDial::GetWidth, "30", 30, nullptr, 29},
      {"ttWidth", &MkStyleTableDial::GetWidth, "270", 270, nullptr, 29},
      {"ttWidth", &MkStyleTableDial::GetWidth, "271", 0, "90", 29},
      {"ttNoCols", &MkStyleTableDial::GetColumns, "1", 1, nullptr, 30},
      {"ttNoCols", &MkStyleTableDial::GetColumns, "27", 27, nullptr, 30},
      {"ttNoCols", &MkStyleTableDial::GetColumns, "0", 0, "2", 30},
      {"ttInset", &MkStyleTableDial::GetInset, "400", 1134, nullptr, 22},
      {"ttInset", &MkStyleTableDial::GetInset, "401", 0, "0", 22},
  };
  for (const auto& c : bounds) {
    StyleItem<vtextitem>(table, c.item)->SetText(c.typed);
    if (c.reset) script.ExpectMessage(StyleMessage(c.message));
    EXPECT_EQ((table->*c.get)(), c.answer) << c.item << " " << c.typed;
    if (c.reset) { EXPECT_EQ(StyleItem<vtextitem>(table, c.item)->GetText(), c.reset) << c.item; }
    EXPECT_EQ(script.Verify(), "") << c.item << " " << c.typed;
  }
  table->SetSaveName("grid");
  table->SetModelId(303);
  EXPECT_EQ(table->GetModelId(), 303);
  StyleItem<vtextitem>(table, "ttHeight")->SetText("20");
  StyleItem<vtextitem>(table, "ttWidth")->SetText("100");
  StyleItem<vtextitem>(table, "ttNoCols")->SetText("3");
  StyleItem<vtextitem>(table, "ttInset")->SetText("0");
  styles->Machine(MkCmd::kTtSetStyle);
  auto* grid = static_cast<MkStyleTable*>(styles->TableStyles()->ObjectForName("grid"));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->GetTableModel(), 303);
  EXPECT_EQ(grid->GetColumnCount(), 3);
  EXPECT_EQ(table->GetCurrentStyle(), grid);
  // Replacing asks; deleting takes it off the list.
  StyleItem<vtextitem>(table, "ttNoCols")->SetText("4");
  script.ExpectYesNo("grid" + StyleMessage(21), true);
  styles->Machine(MkCmd::kTtSetStyle);
  EXPECT_EQ(grid->GetColumnCount(), 4);
  styles->Machine(MkCmd::kTtDeleteStyle);
  EXPECT_FALSE(styles->TableStyles()->ObjectForName("grid"));
  EXPECT_EQ(table->GetCurrentStyle(), styles->FirstTableStyle());
  script.ExpectMessage(StyleMessage(8));
  styles->Machine(MkCmd::kTtDeleteStyle);
  EXPECT_EQ(styles->TableStyles()->Count(), 4);
}

TEST_F(StyleDialogs, PickingARowShowsThatStyle) {
  MkStyleEditDial* text = OpenTextStyles();
  ASSERT_TRUE(text);
  text->ListSelected(3, text->GetListView());
  EXPECT_EQ(text->GetCurrentStyle(), styles->TextStyles()->ObjectAt(3));
  EXPECT_EQ(StyleItem<vtextitem>(text, "stSaveName")->GetText(), "plaintext");
}

// A style sample's domain view in a live window: a click on one of its objects reaches the
// view's press road, so the object's item takes the press and becomes the current item.
TEST(MkDomainViewClick, AClickOnAnObjectMakesItsItemCurrent) {
  TempFile tree(R"({"domainWindow": {"size": [520, 200],
      "layout": {"class": "MkDomainView", "name": "domain", "stretch": 1}}})", ".vr");
  vresource previous = vresource::Current();
  vresource::SetCurrent(vresource::Load(tree.Path()));
  {
    vdialog window;
    window.Init();
    ASSERT_TRUE(window.LoadNamed("domainWindow"));
    auto* view = vcast<MkDomainView>(window.FindItem("domain"));
    ASSERT_NE(view, nullptr);
    window.Open();
    vsimulate::Idle();
    view->SetBounds({0, 0, 500, 150});
    // Text item 1 at y 0, its text view at 25; text item 2 at 60, its text view at 85.
    view->FillWithSamples(2, 60);
    vdialogItem* secondView = view->GetDomain()->GetObjects()[3]->item;
    ASSERT_NE(vcast<vtextview>(secondView), nullptr);
    vsimulate::Click(*view, {40, 95});
    EXPECT_EQ(view->GetCurrent(), secondView);
    EXPECT_TRUE(secondView->IsFocused()) << "the text view took the press";
    vdialogItem* firstItem = view->GetDomain()->GetObjects()[0]->item;
    vsimulate::Click(*view, {40, 10});
    EXPECT_EQ(view->GetCurrent(), firstItem);
    EXPECT_EQ(view->GetDomain()->GetSelection(), (std::vector<vdomain::Object*>{view->GetDomain()->GetObjects()[0]}));
  }
  vresource::SetCurrent(previous);
}

}  // namespace
