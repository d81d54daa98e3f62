// The attribute rows and the document's styles on the real main window with memo.vko: a value
// typed into a row of Structure > Set Attributes... and committed with Return; body matched to
// a user style in Styles > Local Style..., the view following; Generate > CSS Style Sheet
// writing it; an element kind matched to a user style in Styles > Default Styles, the view
// following too; body linked to another element kind in Styles > Format Set, its text taking
// that kind's style. Each leaves a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/MkAttAssignDial.h"
#include "app/MkAttEditDial.h"
#include "app/MkAttributeWindow.h"
#include "views/base/MkCommands.h"
#include "app/MkDocWindow.h"
#include "app/MkGUIMatchDialogs.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkSelectList.h"
#include "app/MkStyleDialog.h"
#include "app/MkStyleEditDial.h"
#include "app/MkVAREKApp.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/managers/MkEddMgr.h"
#include "dtd/MkElement.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "dtd/MkAttInst.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "kit/core/vfs.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vlist.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vfont.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkAttInstVC.h"
#include "views/MkAttStatic.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkDataItemVC.h"
#include "views/MkDialVCtrl.h"
#include "views/MkListView.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"
#include "views/MkVarekEl.h"

namespace {

// Looks an item up by its name in the layout and casts it to the kind asked for.
template <class Item>
Item* RowsStylesFind(MkDialogML& dialog, const char* name) {
  return vcast<Item>(dialog.GetDialog()->FindItem(vnameIntern(name)));
}

// Read as bytes, so that the different line ends in the style sheet reach the comparison
// unchanged. A file that can't be opened gives an empty string.
std::string RowsStylesRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The memo with its two parts written: to and body, each with a text.
bool RowsStylesWriteMemo(const std::string& path) {
  auto* file = new MkEditorFile();
  file->Init();
  file->SetFileSpec(path);
  // The memo built below has only to and body. With sig in the model, which asks for it exactly
  // once, the content would not fit.
  auto* model = MakeMemoModel({.sig = false});
  file->SetDTDModel(model);
  file->SetRootUnit(UnitBuilder::Build(model->GetTreeRoot(), "memo(to('Ann') body('Lunch at noon, in the garden.'))"));
  const bool saved = file->Save(MkFileCmd::kSave, nullptr, nullptr) == MkSaveResult::Saved;
  // The file object goes once it has saved, so what the application opens later comes from the
  // disk alone.
  file->DestroySelf();
  return saved;
}

// A missing list gives -1, which keeps it apart from a list with no rows.
int RowsStylesCount(MkSelectList* list) {
  return list && list->GetList() ? list->GetList()->GetRowCount() : -1;
}

// Each test starts with memo.vko opened through the menu in a running application. The helpers
// then work the dialogs by clicks and keys, each followed by DrainPosted, so that posted work is
// done before a check.
class AttributeRowsStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(RowsStylesWriteMemo(memo));
    app->GetMainWindow()->Open();
    // The catalogue and the notation file are placed in the test's folder before a document opens,
    // so what the managers use there goes away with the folder.
    MkPubCatMgr::Global()->OpenCatalogAt(folder.Path("catalog"));
    MkPubNotationMgr::Global()->OpenNotationFileAt(folder.Path("Notations"));
    vmenuItem* open = MenuItem(app.app, "OpenFile");
    ASSERT_TRUE(open);
    // The answer has to be scripted before the pick, since the chooser asks as soon as the command
    // runs.
    script.ExpectChooser(memo);
    vsimulate::Pick(*open);
    DrainPosted();
    ASSERT_EQ(app->SubControlCount(), 1);
    // Positions of sub-controls count from 1, so this is the only document.
    document = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1));
    ASSERT_TRUE(document);
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

  // The attribute "status" defined and linked to memo through the two dialogs.
  void LinkStatus(MkAttributeMgr* attributes) {
    vsimulate::Pick(*MenuItem(app.app, "createAtts"));
    DrainPosted();
    auto* edit = dynamic_cast<MkAttEditDial*>(attributes->GetEditDialog());
    ASSERT_TRUE(edit);
    RowsStylesFind<vtextitem>(*edit, MkAttEditDial::kNameItem)->SetText("status");
    vsimulate::Click(*RowsStylesFind<vbutton>(*edit, "amAddAtt"));
    DrainPosted();
    vsimulate::Pick(*MenuItem(app.app, "assignAtts"));
    DrainPosted();
    auto* linker = dynamic_cast<MkAttAssignDial*>(attributes->GetAssignDialog());
    ASSERT_TRUE(linker);
    // The new attribute is the last row; rows count from 0, hence the count less one.
    linker->GetAttributes()->SelectRow(RowsStylesCount(linker->GetAttributes()) - 1);
    auto* elements = static_cast<MkIList*>(linker->GetElements()->GetList());
    // PositionOfName counts from 1 and SelectRow from 0, so the position found is lowered by one.
    linker->GetElements()->SelectRow(elements->PositionOfName("memo") - 1);
    vsimulate::Click(*RowsStylesFind<vbutton>(*linker, "aaLinkAtt"));
    DrainPosted();
  }

  // The style match dialog a menu command opened, through its control.
  MkStyleDialog* MatchDialogOf(MkVControl* control) {
    return MkGUIMatchDialogs::Shared().StyleDialogFor(vcast<MkDialVCtrl>(control));
  }
  // The user picks the entry of a list by that name: the list takes the focus, Ctrl+Home goes to
  // its first row and Down on to the entry.
  void PickEntry(MkStyleDialog* dialog, MkListView* list, const std::string& name) {
    // The keys go to the dialog as a whole and reach the list only if it has the focus.
    ASSERT_TRUE(list && list->TakeFocus());
    const std::int32_t row = list->GetEntries() ? list->GetEntries()->PositionOfName(name) : 0;
    // Positions count from 1, so 0 means that the name is not in the list. Without this check the
    // keys would pick the first row instead.
    ASSERT_GT(row, 0) << name;
    vkeystroke key;
    key.code = vkey::kHome;
    key.modifiers = vkey::kControl;
    vsimulate::Key(*dialog->GetDialog(), key);
    key.code = vkey::kDown;
    key.modifiers = 0;
    // Ctrl+Home is already on row 1, so an entry in row 3 takes two Downs and one in row 1 takes
    // none.
    for (std::int32_t r = 1; r < row; ++r) vsimulate::Key(*dialog->GetDialog(), key);
    DrainPosted();
  }
  static std::string Selected(MkListView* list) {
    MkIList* entries = list->GetEntries();
    const std::int32_t row = list->SelectedEntry();
    // With nothing selected the row is 0 and the answer an empty string, which matches no entry
    // the tests look for.
    return entries && row > 0 && entries->NameAt(row) ? *entries->NameAt(row) : std::string();
  }
  // Links the left list's entry with the right list's, so both are picked before it is called.
  void Link(MkStyleDialog* dialog) {
    vsimulate::Click(*RowsStylesFind<vbutton>(*dialog, "smLink"));
    DrainPosted();
  }
  // The text of the memo's child at the position, in the editing view.
  static MkTextVCtrl* ChildText(MkEditMgrVCtrl* editor, std::int32_t position) {
    // Goes from the editor's root view to its unit, from there to the child unit, and back to that
    // child's view in this same editor, since a unit can be shown in more than one. A step that
    // finds nothing makes the result null. In these memos position 1 is to and 2 is body.
    auto* top = vcast<MkDSUVCtrl>(editor ? editor->GetRootView() : nullptr);
    auto* child = top ? vcast<MkDataDSU>(top->GetUnit()->ChildAt(position)) : nullptr;
    auto* view = vcast<MkDSUVCtrl>(child ? child->FindView(editor) : nullptr);
    auto* item = vcast<MkDataItemVC>(view ? view->SubControlAt(1) : nullptr);
    return vcast<MkTextVCtrl>(item ? item->GetContentView() : nullptr);
  }
  static bool ShowsStyle(MkTextVCtrl* text, MkStyleText* style) {
    MkTextChunk* chunk = text ? text->GetChunk() : nullptr;
    const vtextStyle* kit = style ? style->GetKitStyle() : nullptr;
    // Compares what the text on view is drawn with, not what the style tables say, so it notices a
    // view that was not told of a change. Anything missing gives false.
    return chunk && chunk->GetText() && kit && chunk->GetText()->GetDefaultStyle() == *kit;
  }
  // Closes the dialog by its own button. The dialog object remains, and tests go on asking it
  // whether it is open.
  void Done(MkStyleDialog* dialog) {
    vsimulate::Click(*RowsStylesFind<vbutton>(*dialog, "smDone"));
    DrainPosted();
  }

  // Declared first and so destroyed last: the files are still there while the application closes.
  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  MkMultiFileDoc* document = nullptr;
};

// The value lives in two places: the field shows each key at once, while the attribute's instance
// takes it only with Return.
TEST_F(AttributeRowsStyles, AValueTypedIntoARowIsCommittedWithReturn) {
  MkAttributeMgr* attributes = document->GetAttributeMgr();
  ASSERT_TRUE(attributes);
  // Linked first, because the window opened next has a row for the attribute only if an element
  // carries it.
  LinkStatus(attributes);
  vsimulate::Pick(*MenuItem(app.app, "SetAttributes"));
  DrainPosted();
  auto* window = dynamic_cast<MkAttributeWindow*>(attributes->GetWindow());
  ASSERT_TRUE(window && window->GetWindow()->IsOpen());
  // status is the only attribute linked, so the manager owns a single row, at position 1.
  ASSERT_EQ(attributes->OwnedCount(), 1);
  auto* row = dynamic_cast<MkAttInstVC*>(attributes->OwnedAt(1));
  ASSERT_TRUE(row);
  MkAttStatic* field = row->GetValueItem();
  ASSERT_TRUE(field);
  EXPECT_EQ(row->GetValueTag(), MkAttInstVC::kTagEditable);
  EXPECT_GT(field->GetBounds().width, 0);
  MkAttInst* instance = row->GetInstance();
  ASSERT_TRUE(instance);
  // Saved here so that the change found after Return can come only from the value typed.
  document->Machine(MkCmd::kSaveFile);
  ASSERT_FALSE(document->HasChangedFiles());

  // The row takes the focus with its whole value selected; what is typed replaces it.
  row->Machine(MkAttInstVC::kCmdFocus);
  vsimulate::Type(*window->GetWindow(), "final");
  EXPECT_EQ(field->GetText(), "final");
  // The instance may have no value yet, or a value without text; both are read as an empty string
  // so that the comparison is possible.
  EXPECT_NE(instance->GetValue() && instance->GetValue()->GetText() ? *instance->GetValue()->GetText() : "",
            "final")
      << "not before Return";
  vkeystroke enter;
  enter.code = vkey::kReturn;
  vsimulate::Key(*window->GetWindow(), enter);
  DrainPosted();
  ASSERT_TRUE(instance->GetValue() && instance->GetValue()->GetText());
  EXPECT_EQ(*instance->GetValue()->GetText(), "final");
  // Committing sets the state along with the text: the attribute now counts as given in the
  // document.
  EXPECT_EQ(instance->GetState(), MkAttInst::kStateSpecified);
  EXPECT_TRUE(document->HasChangedFiles());
  // Raised and left to idle first, so that the window has been drawn when the picture is taken.
  window->GetWindow()->Raise();
  vsimulate::Idle();
  const std::string picture = vfs::ProgramDirectory() + "/varek_attribute_rows.png";
  EXPECT_TRUE(window->GetWindow()->SavePng(picture)) << picture;
  // Saved, so that the end closes it without asking.
  document->Machine(MkCmd::kSaveFile);
  EXPECT_FALSE(document->HasChangedFiles());
}

// A match is followed from the dialog to each place that uses it: the document's table, the style
// found for the element, the saved state and the style sheet.
TEST_F(AttributeRowsStyles, BodyMatchedToAUserStyleIsShownAndWrittenAsCSS) {
  MkEddMgr* definitions = document->GetEddMgr();
  ASSERT_TRUE(definitions);
  MkStyleMatchTable* table = definitions->GetStyleMatchTable();
  ASSERT_TRUE(table) << "the document has its table once connected";
  MkStyleMgr* styles = MkStyleMgr::Instance();
  ASSERT_TRUE(styles);
  auto made = MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("memo-body")));
  made->SetFont(vfont::FindFromSpec("family:courier-size:16"));
  made->SetBold(true);
  // The manager takes the style over, so from here on the test uses the pointer returned and asks
  // it for its id instead of counting on 777.
  MkStyleText* style = styles->AddTextStyle(std::move(made));
  ASSERT_TRUE(style);
  // body is already in the model, so this finds it and adds nothing. The handle is only for the
  // lookup and is gone at the end of the statement.
  MkElement* body = definitions->GetEddInfo()->FindOrAddElement(std::make_unique<MkHandle>("body").get());
  ASSERT_TRUE(body);
  // Styles > Local Style...: body's entry takes the style.
  vsimulate::Pick(*MenuItem(app.app, "LocalStyle"));
  DrainPosted();
  // The control exists only once the menu command has run, so it is fetched after the drain.
  MkStyleDialog* dialog = MatchDialogOf(definitions->GetLocalStyleControl());
  ASSERT_TRUE(dialog && dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetDialog()->GetTitle(), "memo.vko: Local Styles");
  MkListView* elements = dialog->GetLeftView();
  MkListView* choices = dialog->GetRightView();
  PickEntry(dialog, elements, "body");
  ASSERT_EQ(Selected(elements), "body");
  EXPECT_EQ(choices->SelectedEntry(), 0) << "body has no style of its own yet";
  PickEntry(dialog, choices, "memo-body");
  ASSERT_EQ(Selected(choices), "memo-body");
  Link(dialog);
  // The table goes from element id to style id; it is filled by the link and not by the two picks.
  EXPECT_EQ(table->StyleFor(body->GetElementId()), style->GetId());
  // The right list follows the left entry's match.
  PickEntry(dialog, elements, "to");
  EXPECT_EQ(choices->SelectedEntry(), 0) << "to has none";
  PickEntry(dialog, elements, "body");
  EXPECT_EQ(Selected(choices), "memo-body");
  vsimulate::Idle();
  const std::string match = vfs::ProgramDirectory() + "/varek_style_match.png";
  EXPECT_TRUE(dialog->GetDialog()->SavePng(match)) << match;
  Done(dialog);
  EXPECT_FALSE(dialog->GetDialog()->IsOpen());
  EXPECT_NE(app->GetCommandTarget(), definitions->GetLocalStyleControl()) << "done with it";
  // The same match asked for through the definitions, which turn the stored id back into the
  // style.
  EXPECT_EQ(definitions->StyleForElement(body->GetElementId()), style);
  EXPECT_TRUE(document->HasChangedFiles()) << "the match is saved with the document";
  auto* editor = vcast<MkEditMgrVCtrl>(document->GetEditMgr());
  ASSERT_TRUE(editor && editor->GetWindow());
  editor->GetWindow()->Raise();
  vsimulate::Idle();
  const std::string view = vfs::ProgramDirectory() + "/varek_styled_view.png";
  EXPECT_TRUE(editor->GetWindow()->SavePng(view)) << view;

  // Generate > CSS Style Sheet.
  const std::string css = folder.Path("memo.css");
  // Scripted before the pick, since the command asks where to write the sheet.
  script.ExpectChooser(css);
  vmenuItem* output = MenuItem(app.app, "outputCSS");
  ASSERT_TRUE(output);
  vsimulate::Pick(*output);
  DrainPosted();
  // Only body has a match, so there is one rule and none for to. The values are those set on the
  // style above: courier, bold, 16. Lines within the rule end in \n and the rule itself in \r\n.
  EXPECT_EQ(RowsStylesRead(css),
            "body { font-family:courier;\nfont-style:normal;\nfont-weight:bold;\nfont-size:16pt;\n } \r\n");
  // Saved with its match, so that the end closes it without asking.
  document->Machine(MkCmd::kSaveFile);
  EXPECT_FALSE(document->HasChangedFiles());
}

// Here the match belongs to the element kind and not to the element: to gets the style only
// because it has none of its own.
TEST_F(AttributeRowsStyles, AnElementKindMatchedInDefaultStylesRestylesTheView) {
  MkEddMgr* definitions = document->GetEddMgr();
  ASSERT_TRUE(definitions);
  MkStyleMgr* styles = MkStyleMgr::Instance();
  ASSERT_TRUE(styles);
  auto made = MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("memo-kind")));
  made->SetFont(vfont::FindFromSpec("family:times-size:20"));
  made->SetItalic(true);
  MkStyleText* style = styles->AddTextStyle(std::move(made));
  ASSERT_TRUE(style);
  MkElement* to = definitions->GetEddInfo()->FindOrAddElement(std::make_unique<MkHandle>("to").get());
  ASSERT_TRUE(to);
  // An element's content colour is the id of its kind, and leads to the object whose value the
  // dialog changes.
  const std::int32_t kind = to->GetContentColour();
  MkVarekEl* elementKind = styles->ElementKindById(kind);
  ASSERT_TRUE(elementKind) << "to's element kind, by its content";
  MkEddData* toNode = nullptr;
  MkEddData* root = definitions->GetRootNode();
  // Looks among the root's children, counted from 1, for the node named to, because the style is
  // asked for by node and not by element.
  for (std::int32_t p = 1; root && p <= root->ChildCount(); ++p) {
    auto* node = vcast<MkEddData>(root->ChildAt(p));
    MkHandle* name = node ? node->GetDisplayName() : nullptr;
    if (name && name->GetText() && *name->GetText() == "to") toNode = node;
  }
  ASSERT_TRUE(toNode);
  // Makes sure that the style is not in use already, so that the check after the link proves
  // something.
  EXPECT_NE(definitions->StyleForNode(toNode), style);

  vsimulate::Pick(*MenuItem(app.app, "DefaultStyles"));
  DrainPosted();
  MkStyleDialog* dialog = MatchDialogOf(styles->GetStyleMatchControl());
  ASSERT_TRUE(dialog && dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetDialog()->GetTitle(), "Default Styles");
  // While its window is the active one, this control receives the menu commands. The checks
  // further down follow that role from window to window.
  EXPECT_EQ(app->GetCommandTarget(), styles->GetStyleMatchControl());
  MkListView* kinds = dialog->GetLeftView();
  MkListView* choices = dialog->GetRightView();
  PickEntry(dialog, kinds, *elementKind->GetName()->GetText());
  ASSERT_EQ(Selected(kinds), *elementKind->GetName()->GetText());
  EXPECT_EQ(Selected(choices), "highlights") << "every kind starts with the default text style";
  PickEntry(dialog, choices, "memo-kind");
  ASSERT_EQ(Selected(choices), "memo-kind");
  Link(dialog);
  // The link stores the style's id as the kind's value, in the style manager, which is why the
  // document counts as unchanged at the end.
  EXPECT_EQ(elementKind->GetValue(), style->GetId());
  EXPECT_EQ(definitions->StyleForNode(toNode), style) << "to has no style of its own: its kind's";
  // A style set in Styles > Text Styles... sorts first: the dialog lists it and the kind keeps
  // showing its own style.
  vsimulate::Pick(*MenuItem(app.app, "TextStyles"));
  DrainPosted();
  MkStyleEditDial* texts = styles->GetTextStyleDialog();
  ASSERT_TRUE(texts);
  RowsStylesFind<vtextitem>(*texts, "stSaveName")->SetText("Accent");
  vsimulate::Click(*RowsStylesFind<vbutton>(*texts, "stSetStyle"));
  DrainPosted();
  // Accent takes position 1 and pushes every other name down by one. A selection kept by row
  // number would now stand on a different style.
  ASSERT_EQ(styles->NameIndex()->PositionOfName("Accent"), 1);
  EXPECT_EQ(choices->GetList()->GetRowCount(), styles->NameIndex()->Count());
  EXPECT_EQ(Selected(kinds), *elementKind->GetName()->GetText());
  EXPECT_EQ(Selected(choices), "memo-kind");
  texts->Close();
  vsimulate::Idle();
  const std::string match = vfs::ProgramDirectory() + "/varek_default_styles.png";
  EXPECT_TRUE(dialog->GetDialog()->SavePng(match)) << match;
  // Text Styles took the menus while it was in front; coming back to press Done makes Default
  // Styles the active window again, as the window system tells it.
  EXPECT_EQ(app->GetCommandTarget(), styles);
  // Activation is given by hand, as closing the other window does not hand the menus back: they
  // are still with the style manager in the check before.
  dialog->GetDialog()->Activate();
  EXPECT_EQ(app->GetCommandTarget(), styles->GetStyleMatchControl());
  Done(dialog);
  // With the last of these dialogs done, no control holds the menus.
  EXPECT_EQ(app->GetCommandTarget(), nullptr);

  auto* editor = vcast<MkEditMgrVCtrl>(document->GetEditMgr());
  ASSERT_TRUE(editor && editor->GetWindow());
  editor->GetWindow()->Raise();
  vsimulate::Idle();
  const std::string view = vfs::ProgramDirectory() + "/varek_kind_styled_view.png";
  EXPECT_TRUE(editor->GetWindow()->SavePng(view)) << view;
  // The kinds' styles are the style manager's, not the document's.
  EXPECT_FALSE(document->HasChangedFiles());
}

// The right list shows the kind each element has at present: structure for memo, text1 for body.
TEST_F(AttributeRowsStyles, FormatSetShowsEachElementsKindAndComesForwardAgain) {
  MkEddMgr* definitions = document->GetEddMgr();
  ASSERT_TRUE(definitions);
  vsimulate::Pick(*MenuItem(app.app, "FormatSet"));
  DrainPosted();
  // Kept to compare with the control found after the second pick, which must be the same one.
  MkVControl* control = definitions->GetFormatSetControl();
  MkStyleDialog* dialog = MatchDialogOf(control);
  ASSERT_TRUE(dialog && dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetDialog()->GetTitle(), "memo.vko: Format Set");
  PickEntry(dialog, dialog->GetLeftView(), "memo");
  EXPECT_EQ(Selected(dialog->GetRightView()), "structure");
  PickEntry(dialog, dialog->GetLeftView(), "body");
  EXPECT_EQ(Selected(dialog->GetRightView()), "text1");
  Done(dialog);
  ASSERT_FALSE(dialog->GetDialog()->IsOpen());
  // Picked again: the same dialog comes forward, and no other opens.
  vsimulate::Pick(*MenuItem(app.app, "FormatSet"));
  DrainPosted();
  EXPECT_EQ(definitions->GetFormatSetControl(), control);
  EXPECT_TRUE(dialog->GetDialog()->IsOpen());
  // The two menu entries have controls of their own, so using Format Set must not make the one for
  // Local Style.
  EXPECT_EQ(definitions->GetLocalStyleControl(), nullptr);
  Done(dialog);
}

// Changes the kind of body itself, which is part of the DTD model. Two documents share that model,
// so the texts of both have to follow a link made from one of them.
TEST_F(AttributeRowsStyles, BodyLinkedToAnotherKindInFormatSetRestylesItsTextInEveryView) {
  MkEddMgr* definitions = document->GetEddMgr();
  ASSERT_TRUE(definitions);
  MkStyleMgr* styles = MkStyleMgr::Instance();
  ASSERT_TRUE(styles);
  // text2 shows a style of its own, which no text of the memos has yet.
  auto made = MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("memo-format")));
  made->SetFont(vfont::FindFromSpec("family:courier-size:22"));
  made->SetBold(true);
  MkStyleText* style = styles->AddTextStyle(std::move(made));
  ASSERT_TRUE(style);
  MkVarekEl* text2 = styles->ElementKindById(MkStyleCode::kText2);
  ASSERT_TRUE(text2);
  // The style goes on the kind before any element has it, so later a change in body's text can
  // come only from its move to text2.
  text2->SetValue(static_cast<std::int16_t>(style->GetId()));
  MkElement* body = definitions->GetEddInfo()->FindOrAddElement(std::make_unique<MkHandle>("body").get());
  ASSERT_TRUE(body);
  ASSERT_NE(body->GetContentColour(), MkStyleCode::kText2);
  auto* editor = vcast<MkEditMgrVCtrl>(document->GetEditMgr());
  ASSERT_TRUE(editor && editor->GetWindow());
  MkTextVCtrl* toText = ChildText(editor, 1);
  ASSERT_TRUE(toText);
  // Noted now for the check at the end that linking body leaves its neighbour alone.
  MkStyle* toBefore = toText->TextStyle(true);

  // A Local Style link leaves the local styles' table with a current element of its own: the
  // Format Set link must not be taken for one of that element.
  vsimulate::Pick(*MenuItem(app.app, "LocalStyle"));
  DrainPosted();
  MkStyleDialog* local = MatchDialogOf(definitions->GetLocalStyleControl());
  ASSERT_TRUE(local);
  PickEntry(local, local->GetLeftView(), "to");
  // Linked with no style picked on the right: what counts is that to becomes the current match
  // element, as the check below confirms.
  Link(local);
  Done(local);
  ASSERT_EQ(definitions->CurrentMatchElementId(),
            definitions->GetEddInfo()->FindOrAddElement(std::make_unique<MkHandle>("to").get())->GetElementId());

  // Styles > Format Set in the first memo; then a second memo opens, which shares the first
  // one's DTD model.
  vsimulate::Pick(*MenuItem(app.app, "FormatSet"));
  DrainPosted();
  MkStyleDialog* dialog = MatchDialogOf(definitions->GetFormatSetControl());
  ASSERT_TRUE(dialog && dialog->GetDialog()->IsOpen());
  EXPECT_EQ(dialog->GetDialog()->GetTitle(), "memo.vko: Format Set");
  const std::string memo2 = folder.Path("memo2.vko");
  // Written only now, while the first memo and its dialog are open, so the second document joins a
  // model already in use.
  ASSERT_TRUE(RowsStylesWriteMemo(memo2));
  script.ExpectChooser(memo2);
  vsimulate::Pick(*MenuItem(app.app, "OpenFile"));
  DrainPosted();
  ASSERT_EQ(app->SubControlCount(), 2);
  auto* second = dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(2));
  ASSERT_TRUE(second && second->GetEddMgr());
  // The rest depends on this: with a model each, the second body would have no reason to change.
  ASSERT_EQ(second->GetEddMgr()->GetEddInfo(), definitions->GetEddInfo()) << "one DTD model";
  // The body text of each document, found through that document's own editor.
  MkTextVCtrl* bodyTexts[] = {ChildText(editor, 2), ChildText(vcast<MkEditMgrVCtrl>(second->GetEditMgr()), 2)};
  ASSERT_TRUE(bodyTexts[0] && bodyTexts[1]);
  // Neither view may show the style beforehand, or the check after the link would prove nothing.
  for (MkTextVCtrl* text : bodyTexts) EXPECT_FALSE(ShowsStyle(text, style));

  // body takes text2.
  PickEntry(dialog, dialog->GetLeftView(), "body");
  ASSERT_EQ(Selected(dialog->GetRightView()), "text1");
  PickEntry(dialog, dialog->GetRightView(), "text2");
  ASSERT_EQ(Selected(dialog->GetRightView()), "text2");
  Link(dialog);
  EXPECT_EQ(body->GetContentColour(), MkStyleCode::kText2);
  for (MkTextVCtrl* text : bodyTexts) {
    // Two checks for each view: the style it works out for its text, and the one the text is
    // really drawn with.
    EXPECT_EQ(text->TextStyle(true), style);
    EXPECT_TRUE(ShowsStyle(text, style)) << "each view follows the link";
  }
  EXPECT_EQ(toText->TextStyle(true), toBefore) << "to keeps its style";
  EXPECT_TRUE(document->HasChangedFiles()) << "the definitions changed";
  Done(dialog);
  editor->GetWindow()->Raise();
  vsimulate::Idle();
  const std::string view = vfs::ProgramDirectory() + "/varek_format_set_view.png";
  EXPECT_TRUE(editor->GetWindow()->SavePng(view)) << view;
  // Saved, so that the end closes them without asking.
  document->Machine(MkCmd::kSaveFile);
  second->Machine(MkCmd::kSaveFile);
  EXPECT_FALSE(document->HasChangedFiles());
  EXPECT_FALSE(second->HasChangedFiles());
}

}  // namespace
