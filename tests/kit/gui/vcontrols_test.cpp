// The widget-backed items: popdowns and list views tell of the user's
// choice only, the main view shows document windows inside it, a widget
// item placed in a pane sits at its mapped place, a domain view hands
// presses to the item of the object under them.
#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

#include "GuiTestSupport.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vexception.h"
#include "kit/core/vlist.h"
#include "kit/gui/qt/vdialogWindow.h"
#include "kit/gui/qt/vwidgetPeer.h"
#include "kit/gui/vcomboPopdown.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vdomainview.h"
#include "kit/gui/vlistview.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"

namespace {

class CountingPopdown : public vcomboPopdown {
 public:
  void TextChanged() override { ++changes; }
  int changes = 0;
};

class CountingList : public vlistview {
 public:
  void ChangeNotify(int kind) override { kinds.push_back(kind); }
  std::vector<int> kinds;
};

class Names : public vlist {
 public:
  // The row is used as an index unchecked, so the row count given to the list must stay within the
  // three names.
  const char* GetCellText(int row, int) const override { return names[static_cast<std::size_t>(row)].c_str(); }
  std::vector<std::string> names{"alpha", "beta", "gamma"};
};

// A list view over three names.
struct NamesInView {
  // The list is declared before the view and so destroyed after it; the view is given just a
  // pointer to it.
  NamesInView() {
    names.Init();
    names.SetRowCount(3);
    view.Init();
    view.SetList(&names);
  }
  // Reaches the Qt table behind the view, so that a test can act on it as the user would.
  QTableWidget* Table() { return vwidgetPeer::Of(&view)->As<QTableWidget>(); }
  Names names;
  CountingList view;
};

TEST(vcomboPopdown, OnlyTheUsersChoiceIsTold) {
  CountingPopdown popdown;
  popdown.Init();
  for (const char* row : {"one", "two", "three"}) popdown.AppendRow(row);
  // Rows count from 0 and values from 1, so row 1 is "two" with the value "2".
  popdown.SelectRow(1);
  EXPECT_EQ(popdown.GetText(), "two");
  EXPECT_EQ(popdown.GetValue(), "2");
  EXPECT_EQ(popdown.changes, 0) << "the program's selection tells nobody";
  auto* combo = vwidgetPeer::Of(&popdown)->As<QComboBox>();
  EXPECT_EQ(combo->currentText(), "two");
  // Qt sends activated for a choice made by the user and not for one set by code, so sending it
  // stands in for a pick from the list.
  emit combo->activated(2);
  EXPECT_EQ(popdown.changes, 1);
  EXPECT_EQ(popdown.GetText(), "three");
  // With three rows "9" names none and is refused. "0" is accepted and means no selection, which
  // reads back as row -1.
  EXPECT_FALSE(popdown.SetValue("9"));
  EXPECT_TRUE(popdown.SetValue("0"));
  EXPECT_EQ(popdown.GetSelectedRow(), -1);
}

TEST(vlistview, ShowsTheListsTextsAndTellsOfTheUsersSelection) {
  NamesInView shown;
  CountingList& view = shown.view;
  QTableWidget* table = shown.Table();
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(1, 0)->text(), "beta");
  view.SelectRow(1);
  EXPECT_EQ(view.GetValue(), "2");
  EXPECT_TRUE(view.kinds.empty());
  // Selecting through the Qt table, and not through the view's SelectRow, makes this the user's
  // choice, so it is told once.
  table->selectRow(2);
  EXPECT_EQ(view.GetSelectedRow(), 2);
  EXPECT_EQ(view.kinds, std::vector<int>{vlistview::kSelectionChanged});
  // Row 2 is selected at this point and the list shrinks to row 0 alone. The view learns of it at
  // Refresh.
  shown.names.SetRowCount(1);
  view.Refresh();
  EXPECT_EQ(view.GetSelectedRow(), -1) << "a selected row the list lost is no longer selected";
}

TEST(vlistview, AClickOnARowSelectsItAsTheUsersChoiceAndAMissingRowIsNoClick) {
  NamesInView shown;
  CountingList& view = shown.view;
  QTableWidget* table = shown.Table();
  table->resize(200, 40);  // too short for every row: the click must bring its row into sight
  table->show();
  vsimulate::Click(view, 2);
  EXPECT_EQ(view.GetSelectedRow(), 2);
  EXPECT_EQ(view.kinds, std::vector<int>{vlistview::kSelectionChanged});
  // The rows just outside 0 to 2 on either side: the selection stays and no further change is
  // told.
  for (int missing : {-1, 3}) vsimulate::Click(view, missing);
  EXPECT_EQ(view.GetSelectedRow(), 2);
  EXPECT_EQ(view.kinds.size(), 1u);
}

TEST(vmainview, DocumentWindowsOpenInsideItAndLeaveItOnRequest) {
  GuiResources resources(R"({
    "main": {"title": "VAREK", "size": [600, 400], "layout": {"kind": "container", "name": "Scroller", "stretch": 1}},
    "doc": {"title": "doc.xml", "layout": {"kind": "label", "title": "content"}}})");
  vdialog main;
  main.Init();
  ASSERT_TRUE(main.LoadNamed("main"));
  vdialogItem* scroller = main.FindItem("Scroller");
  auto made = std::make_unique<vmainview>();
  made->Init();
  // Kept because made is empty once the view has been handed to the dialog.
  vmainview* view = made.get();
  main.ReplaceItem(scroller, std::move(made));
  EXPECT_EQ(main.FindItem("Scroller"), view) << "the main view takes the name and place of what it replaced";
  EXPECT_EQ(main.GetItemIndex(view), 0);
  main.Open();
  vdialog doc;
  doc.Init();
  ASSERT_TRUE(doc.LoadNamed("doc"));
  // Added before it is opened, so that the document comes up inside the main view and not as a
  // window of its own.
  view->AddChildWindow(&doc);
  doc.Open();
  vsimulate::Idle();
  EXPECT_EQ(doc.GetMainView(), view);
  EXPECT_TRUE(doc.IsOpen());
  EXPECT_EQ(view->GetActiveChild(), &doc);
  vdialog stranger;
  stranger.Init();
  // A window that was not added is refused with an exception instead of being passed over
  // silently.
  EXPECT_THROW(view->RemoveChildWindow(&stranger), vargumentError);
  view->RemoveChildWindow(&doc);
  EXPECT_EQ(doc.GetMainView(), nullptr);
  EXPECT_TRUE(view->GetChildWindows().empty());
}

// A main window with its main view, and document windows opened inside it.
class MainViewWindows : public testing::Test {
 protected:
  void SetUp() override {
    main.Init();
    ASSERT_TRUE(main.LoadNamed("main"));
    auto made = std::make_unique<vmainview>();
    made->Init();
    view = made.get();
    main.ReplaceItem(main.FindItem("Scroller"), std::move(made));
    main.Open();
    // Lets the loop handle the showing and sizing of the main window before a test measures the
    // work area.
    vsimulate::Idle();
  }
  void TearDown() override {
    // Takes the documents out while both they and the main view still exist, before the members
    // are destroyed.
    for (auto& doc : docs) view->RemoveChildWindow(doc.get());
  }
  vdialog* OpenDocument() {
    // Held by pointer, so the addresses given to the view and to the tests stay good when the
    // vector grows.
    docs.push_back(std::make_unique<vdialog>());
    vdialog* doc = docs.back().get();
    doc->Init();
    EXPECT_TRUE(doc->LoadNamed("doc"));
    view->AddChildWindow(doc);
    doc->Open();
    vsimulate::Idle();
    return doc;
  }
  // Null while the dialog has no window or its window is not inside a main view.
  static QMdiSubWindow* Sub(vdialog* doc) { return doc->Window() ? doc->Window()->SubWindow() : nullptr; }
  // Goes by way of the first document, so one must be open already. The viewport's rectangle uses
  // the same coordinates as the geometry of the windows inside it.
  QRect Area() const { return Sub(docs.front().get())->mdiArea()->viewport()->rect(); }

  GuiResources resources{R"({
    "main": {"title": "VAREK", "size": [600, 400], "layout": {"kind": "container", "name": "Scroller", "stretch": 1}},
    "doc": {"title": "doc.xml", "size": [420, 260], "layout": {"kind": "label", "title": "content"}}})"};
  vdialog main;
  vmainview* view = nullptr;
  std::vector<std::unique_ptr<vdialog>> docs;
};

TEST_F(MainViewWindows, EachNewWindowOpensWhollyInsideTheWorkArea) {
  std::vector<QPoint> places;
  // A document of 420 by 260 in a main window of 600 by 400 has at most 180 by 140 to move in, so
  // eight windows cannot go on stepping by a title bar's height without leaving the area at the
  // bottom.
  for (int i = 0; i < 8; ++i) {
    vdialog* doc = OpenDocument();
    ASSERT_TRUE(Sub(doc));
    const QRect frame = Sub(doc)->geometry();
    EXPECT_TRUE(Area().contains(frame)) << "window " << i << " at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height();
    places.push_back(frame.topLeft());
  }
  EXPECT_NE(places[0], places[1]) << "the second steps away from the first, so both title bars show";
}

TEST_F(MainViewWindows, AWindowLargerThanTheWorkAreaIsMadeToFit) {
  // Names "doc" a second time, far larger than the main window, for OpenDocument to load while
  // this object is alive.
  GuiResources large{R"({"doc": {"title": "big.xml", "size": [2000, 1500], "layout": {"kind": "label", "title": "x"}}})"};
  vdialog* doc = OpenDocument();
  EXPECT_TRUE(Area().contains(Sub(doc)->geometry()));
}

TEST_F(MainViewWindows, ClosingAMaximizedWindowLeavesTheOneBehindItMaximized) {
  vdialog* first = OpenDocument();
  Sub(first)->showMaximized();  // the title bar's button
  vsimulate::Idle();
  vdialog* second = OpenDocument();
  EXPECT_TRUE(Sub(second)->isMaximized()) << "Qt maximizes a window opened over a maximized one";
  second->Close();
  vsimulate::Idle();
  EXPECT_FALSE(second->IsOpen());
  EXPECT_TRUE(first->IsOpen());
  // The window behind has to be maximized still, not merely open: closing the maximized window in
  // front must not bring it back to its normal size.
  EXPECT_TRUE(Sub(first)->isMaximized());
  EXPECT_EQ(view->GetActiveChild(), first);

  // A window closed at its normal size leaves the others as they are.
  Sub(first)->showNormal();
  // Opens the window closed above once more; it still belongs to the main view.
  second->Open();
  vsimulate::Idle();
  Sub(second)->showNormal();
  second->Close();
  vsimulate::Idle();
  EXPECT_FALSE(Sub(first)->isMaximized());
}

TEST(vpane, AWidgetItemInAPaneSitsAtItsMappedPlace) {
  GuiResources resources(R"({"w": {"size": [300, 200], "layout": {"kind": "container", "name": "attScroll", "stretch": 1}}})");
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("w"));
  auto* pane = vcast<vpane>(window.FindItem("attScroll"));
  // The pane's height of 150 is what turns the item's place over below.
  pane->SetBounds({0, 0, 250, 150});
  window.Open();
  vsimulate::Idle();
  vcomboPopdown popdown;
  popdown.Init();
  popdown.SetBounds({20, 100, 90, 20});
  pane->AppendItem(&popdown);
  QWidget* widget = vwidgetPeer::Of(&popdown)->ExistingWidget();
  ASSERT_NE(widget, nullptr);
  // Item bounds measure upwards from the pane's bottom, and Qt measures downwards from the top. An
  // item at 100 with height 20 has its top edge at 120, which is 150 - 120 = 30 from the top.
  EXPECT_EQ(widget->geometry(), QRect(20, 150 - 100 - 20, 90, 20));
  pane->RemoveItem(&popdown);
  // Removing the item hides its widget without destroying it; the pointer is still used here.
  EXPECT_FALSE(widget->isVisible());
}

class Pressed : public vtextitem {
 public:
  // Returning true says the press was taken.
  bool HandleButtonDown(const vbuttonEvent&) override {
    ++presses;
    return true;
  }
  int presses = 0;
};

TEST(vdomainview, APressGoesToTheItemOfTheObjectUnderIt) {
  GuiResources resources(R"({"w": {"size": [300, 200], "layout": {"kind": "domain", "name": "guiScroll", "stretch": 1}}})");
  vdialog window;
  window.Init();
  ASSERT_TRUE(window.LoadNamed("w"));
  auto* view = vcast<vdomainview>(window.FindItem("guiScroll"));
  ASSERT_NE(view, nullptr);
  view->SetBounds({0, 0, 500, 200});
  window.Open();
  Pressed a, b;
  a.Init();
  b.Init();
  view->AddObject(&a);
  // The second argument is the type that the object carries in the domain, read back below.
  view->AddObject(&b, 7);
  view->PlaceObject(&a, {0, 0, 200, 24});
  view->PlaceObject(&b, {0, 60, 200, 24});
  EXPECT_EQ(view->ObjectOf(&b)->type, 7);
  // The second item covers 60 to 84 down the view, so a point at 70 falls on it.
  EXPECT_EQ(view->GetDomain()->ObjectAt(5, 70), view->ObjectOf(&b));
  vsimulate::Click(*view, {10, 70});
  // At 40 the press is in the gap between the first item, which ends at 24, and the second, which
  // starts at 60, so neither may count it.
  vsimulate::Click(*view, {10, 40});
  EXPECT_EQ(b.presses, 1);
  EXPECT_EQ(a.presses, 0);
  // Removing takes the item out of its container and drops its object from the domain, leaving the
  // other item's; the item itself belongs to the test and lives on.
  view->RemoveObject(&b);
  EXPECT_EQ(b.GetContainer(), nullptr);
  EXPECT_EQ(view->GetDomain()->GetObjects().size(), 1u);
}

}  // namespace
