// The DTD's dialogs opened the way a user opens them, with the real main window and its menus:
// the catalog dialog adds and deletes an entry, the notation dialog links a notation typed into
// it, the entity dialogs open for the document, and an attribute defined and linked shows as a
// row of the attribute window. The dialogs leave pictures in the program's directory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkAttAssignDial.h"
#include "app/MkAttEditDial.h"
#include "app/MkAttributeWindow.h"
#include "app/MkDocWindow.h"
#include "app/MkCharDialog.h"
#include "views/base/MkCommands.h"
#include "app/MkDialog.h"
#include "app/MkFRDialog.h"
#include "app/MkLinkEntDialog.h"
#include "app/MkSHDialog.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPubNotationDialog.h"
#include "app/MkPubRefDialog.h"
#include "app/MkSelectList.h"
#include "app/MkVAREKApp.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkPubCatMgr.h"
#include "dtd/MkPubNotationEntry.h"
#include "dtd/MkPubNotationFile.h"
#include "dtd/MkPubNotationMgr.h"
#include "dtd/MkPublicRefCatalog.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "dtd/MkAttInst.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/core/vfs.h"
#include "kit/core/vcontainer.h"
#include "views/MkAttInstVC.h"
#include "views/MkAttStatic.h"
#include "views/MkAttView.h"
#include "kit/core/vlist.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenubar.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/DocumentTestSupport.h"

namespace {

template <class Item>
Item* Find(MkDialogML& dialog, const char* name) {
  return vcast<Item>(dialog.GetDialog()->FindItem(vnameIntern(name)));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Rows(MkSelectList* list) {
  return list && list->GetList() ? list->GetList()->GetRowCount() : -1;
}

class DTDDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    memo = folder.Path("memo.vko");
    ASSERT_TRUE(WriteMemo(memo));
    app->GetMainWindow()->Open();
    // The program's own catalog and notation file stay as they are.
    MkPubCatMgr::Global()->OpenCatalogAt(folder.Path("catalog"));
    MkPubNotationMgr::Global()->OpenNotationFileAt(folder.Path("Notations"));
  }
  void TearDown() override { EXPECT_EQ(script.Verify(), ""); }

  // Picks a menu item by its command name, as the user does.
  bool PickMenu(const char* command) {
    vmenuItem* item = MenuItem(app.app, command);
    if (!item) return false;
    vsimulate::Pick(*item);
    DrainPosted();
    return true;
  }

  MkPubNotationDialog* OpenNotations() {
    if (!PickMenu("PubNotationMgr")) return nullptr;
    auto* dialog = dynamic_cast<MkPubNotationDialog*>(MkPubNotationMgr::Global()->GetDialog());
    return dialog && dialog->GetDialog()->IsOpen() ? dialog : nullptr;
  }

  // Types a notation's name into the dialog and presses its Add button.
  void AddNotation(MkPubNotationDialog& dialog, const char* name) {
    Find<vtextitem>(dialog, MkPubNotationDialog::kNameItem)->SetText(name);
    vsimulate::Click(*Find<vbutton>(dialog, "pnAddNotation"));
    DrainPosted();
  }

  // Opens the memo by File > Open.
  MkMultiFileDoc* OpenMemo() {
    vmenuItem* open = MenuItem(app.app, "OpenFile");
    if (!open) return nullptr;
    script.ExpectChooser(memo);
    vsimulate::Pick(*open);
    DrainPosted();
    return app->SubControlCount() == 1 ? dynamic_cast<MkMultiFileDoc*>(app->SubControlAt(1)) : nullptr;
  }

  TempFolder folder;
  std::string memo;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
};

TEST_F(DTDDialogs, PublicIdentifiersAddsAndDeletesAnEntry) {
  ASSERT_TRUE(PickMenu("PublicRefManager"));
  auto* dialog = dynamic_cast<MkPubRefDialog*>(MkPubCatMgr::Global()->GetDialog());
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->GetDialog()->IsOpen());
  MkSelectList* list = dialog->GetList();
  EXPECT_EQ(Rows(list), 0);
  auto* identifier = Find<vtextitem>(*dialog, MkPubRefDialog::kIdentifierItem);
  auto* file = Find<vtextitem>(*dialog, MkPubRefDialog::kFileItem);
  ASSERT_TRUE(identifier && file);
  EXPECT_EQ(identifier->GetText(), "");

  identifier->SetText("-//Memo//DTD Memo//EN");
  script.ExpectChooser("/dtd/memo.dtd");
  vsimulate::Click(*Find<vbutton>(*dialog, "prAdd"));
  DrainPosted();
  EXPECT_EQ(Rows(list), 1);
  EXPECT_EQ(list->SelectedRow(), 1);
  EXPECT_EQ(file->GetText(), "/dtd/memo.dtd");
  EXPECT_NE(ReadAll(folder.Path("catalog")).find("\"-//Memo//DTD Memo//EN\" \"/dtd/memo.dtd\""), std::string::npos);
  const std::string picture = vfs::ProgramDirectory() + "/varek_catalog.png";
  EXPECT_TRUE(dialog->GetDialog()->SavePng(picture)) << picture;

  vsimulate::Click(*Find<vbutton>(*dialog, "prDelete"));
  DrainPosted();
  EXPECT_EQ(Rows(list), 0);
  EXPECT_EQ(identifier->GetText(), "");
  EXPECT_EQ(file->GetText(), "");
  EXPECT_EQ(MkPubCatMgr::Global()->GetCatalog()->EntryCount(), 0);

  vsimulate::Click(*Find<vbutton>(*dialog, "prCancel"));
  DrainPosted();
  EXPECT_FALSE(dialog->GetDialog()->IsOpen());
}

TEST_F(DTDDialogs, PublicNotationsListsANotationTyped) {
  MkPubNotationDialog* dialog = OpenNotations();
  ASSERT_TRUE(dialog);
  AddNotation(*dialog, "-//Memo//NOTATION Sketch//EN");
  EXPECT_EQ(Rows(dialog->GetNotationList()), 1);
  EXPECT_EQ(dialog->NotationRow(), 1);

  script.ExpectChooser("/usr/bin/sketcher");
  vsimulate::Click(*Find<vbutton>(*dialog, "pnAddApplButton"));
  DrainPosted();
  EXPECT_EQ(Rows(dialog->GetApplicationList()), 1);
  EXPECT_EQ(Find<vtextitem>(*dialog, MkPubNotationDialog::kPathItem)->GetText(), "/usr/bin/sketcher");
  vsimulate::Click(*Find<vbutton>(*dialog, "pnLinkButton"));
  DrainPosted();
  EXPECT_EQ(MkPubNotationMgr::Global()->GetNotationFile()->NotationEntryAt(1)->GetValue(), 1);
  const std::string picture = vfs::ProgramDirectory() + "/varek_notations.png";
  EXPECT_TRUE(dialog->GetDialog()->SavePng(picture)) << picture;

  vsimulate::Click(*Find<vbutton>(*dialog, "pnOK"));
  DrainPosted();
  EXPECT_FALSE(dialog->GetDialog()->IsOpen());
}

// The lists shown are the notation file's own: when another file is opened, the dialog shows
// its rows, never those of the file that went.
TEST_F(DTDDialogs, PublicNotationsShowTheNotationFileOpenedSince) {
  MkPubNotationDialog* dialog = OpenNotations();
  ASSERT_TRUE(dialog);
  AddNotation(*dialog, "-//Memo//NOTATION Sketch//EN");
  ASSERT_EQ(Rows(dialog->GetNotationList()), 1);

  MkPubNotationMgr::Global()->OpenNotationFileAt(folder.Path("Other"));
  MkPubNotationFile* other = MkPubNotationMgr::Global()->GetNotationFile();
  EXPECT_EQ(dialog->GetNotationList()->GetList(), other->GetEntries());
  EXPECT_EQ(dialog->GetApplicationList()->GetList(), other->GetApplications());
  EXPECT_EQ(Rows(dialog->GetNotationList()), 0);
  AddNotation(*dialog, "-//Memo//NOTATION Plot//EN");
  EXPECT_EQ(Rows(dialog->GetNotationList()), 1);
  EXPECT_EQ(dialog->NotationRow(), 1);
  vsimulate::Click(*Find<vbutton>(*dialog, "pnOK"));
  DrainPosted();
}

TEST_F(DTDDialogs, TheEntityDialogsOpenFromTheMenusForTheDocument) {
  MkMultiFileDoc* document = OpenMemo();
  ASSERT_TRUE(document);
  MkEntityListMgr* entities = document->GetEntityListMgr();
  ASSERT_TRUE(entities);
  const struct {
    const char* command;
    std::int32_t type;
    const char* suffix;
  } cases[] = {{"Character", MkEntityDialogs::kCharacters, ": Characters"},
               {"FileRef", MkEntityDialogs::kFileRefs, ": File Refs"},
               {"Shorthand", MkEntityDialogs::kShorthands, ": Shorthands"},
               {"showLinkEnts", MkEntityDialogs::kLinks, ": Links"}};
  for (const auto& c : cases) {
    vmenuItem* item = MenuItem(app.app, c.command);
    ASSERT_TRUE(item) << c.command;
    vsimulate::Pick(*item);
    DrainPosted();
    auto* dialog = dynamic_cast<MkEntityDialog*>(entities->DialogOfType(c.type));
    ASSERT_TRUE(dialog) << c.command;
    EXPECT_TRUE(dialog->GetDialog()->IsOpen()) << c.command;
    EXPECT_EQ(dialog->GetType(), c.type);
    const std::string title = dialog->GetDialog()->GetTitle();
    EXPECT_EQ(title.substr(title.size() - std::string(c.suffix).size()), c.suffix) << title;
    // The memo declares no entities: nothing to insert, nothing selected, empty fields.
    EXPECT_EQ(Rows(dialog->GetList()), 0) << c.command;
    EXPECT_EQ(dialog->GetSelection(), 0);
    ASSERT_TRUE(dialog->GetInsertButton() || c.type == MkEntityDialogs::kLinks) << c.command;
    if (dialog->GetInsertButton()) {
      EXPECT_FALSE(dialog->GetInsertButton()->IsEnabled()) << c.command;
    }
    EXPECT_TRUE(dialog->GetSetPopup()) << c.command;
    EXPECT_GE(dialog->GetSetList()->Count(), 1) << "the document's own set";
    if (c.type == MkEntityDialogs::kShorthands) {
      const std::string picture = vfs::ProgramDirectory() + "/varek_entities.png";
      EXPECT_TRUE(dialog->GetDialog()->SavePng(picture)) << picture;
    }
    if (c.type == MkEntityDialogs::kLinks) {
      auto* links = dynamic_cast<MkLinkEntDialog*>(dialog);
      ASSERT_TRUE(links && links->GetFollowButton());
      EXPECT_FALSE(links->GetFollowButton()->IsEnabled()) << "nothing to follow";
    }
    // A second pick shows the same dialog again.
    vsimulate::Pick(*item);
    DrainPosted();
    EXPECT_EQ(entities->DialogOfType(c.type), static_cast<MkEntityDialogs::Dialog*>(dialog));
  }
}

TEST_F(DTDDialogs, TheAttributeDialogsOpenFromTheMenusForTheDocument) {
  MkMultiFileDoc* document = OpenMemo();
  ASSERT_TRUE(document);
  MkAttributeMgr* attributes = document->GetAttributeMgr();
  ASSERT_TRUE(attributes);
  vmenuItem* create = MenuItem(app.app, "createAtts");
  vmenuItem* assign = MenuItem(app.app, "assignAtts");
  ASSERT_TRUE(create && assign);

  vsimulate::Pick(*create);
  DrainPosted();
  auto* edit = dynamic_cast<MkAttEditDial*>(attributes->GetEditDialog());
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->GetDialog()->IsOpen());
  EXPECT_EQ(edit->GetList()->GetList(), attributes->GetNameIndex());
  // A definition typed and added shows as a new row.
  const int before = Rows(edit->GetList());
  Find<vtextitem>(*edit, MkAttEditDial::kNameItem)->SetText("status");
  vsimulate::Click(*Find<vbutton>(*edit, "amAddAtt"));
  DrainPosted();
  EXPECT_EQ(Rows(edit->GetList()), before + 1);
  EXPECT_EQ(edit->GetList()->GetList(), attributes->GetNameIndex());
  const std::string picture = vfs::ProgramDirectory() + "/varek_attribute_definitions.png";
  EXPECT_TRUE(edit->GetDialog()->SavePng(picture)) << picture;

  vsimulate::Pick(*assign);
  DrainPosted();
  auto* linker = dynamic_cast<MkAttAssignDial*>(attributes->GetAssignDialog());
  ASSERT_TRUE(linker);
  EXPECT_TRUE(linker->GetDialog()->IsOpen());
  EXPECT_EQ(Rows(linker->GetElements()), 3) << "memo, to and body";

  // The new attribute linked to the document's element.
  linker->GetAttributes()->SelectRow(Rows(linker->GetAttributes()) - 1);
  auto* elements = static_cast<MkIList*>(linker->GetElements()->GetList());
  linker->GetElements()->SelectRow(elements->PositionOfName("memo") - 1);
  vsimulate::Click(*Find<vbutton>(*linker, "aaLinkAtt"));
  DrainPosted();

  // Structure > Set Attributes... shows one row per attribute of the current unit.
  vmenuItem* set = MenuItem(app.app, "SetAttributes");
  ASSERT_TRUE(set);
  vsimulate::Pick(*set);
  DrainPosted();
  auto* window = dynamic_cast<MkAttributeWindow*>(attributes->GetWindow());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->GetWindow()->IsOpen());
  MkDataDSU* unit = attributes->GetCurrentUnit();
  ASSERT_TRUE(unit);
  const int instances = unit->GetAttributes() ? unit->GetAttributes()->Count() : 0;
  EXPECT_EQ(attributes->OwnedCount(), instances);
  if (instances > 0) {
    auto* row = dynamic_cast<MkAttInstVC*>(attributes->OwnedAt(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetNameItem()->GetText(), "status");
    EXPECT_EQ(static_cast<vinstance*>(row->GetInstance()), unit->GetAttributes()->GetAt(1));
    // A value typed into the row is the user's once accepted, and the document has a change
    // to save.
    auto* instance = row->GetInstance();
    row->GetValueItem()->SetText("draft");
    row->AcceptValue();
    DrainPosted();
    ASSERT_TRUE(instance->GetValue() && instance->GetValue()->GetText());
    EXPECT_EQ(*instance->GetValue()->GetText(), "draft");
    EXPECT_TRUE(document->HasChangedFiles());
    document->Machine(MkCmd::kSaveFile);
    EXPECT_FALSE(document->HasChangedFiles());
    window->GetWindow()->Raise();
    vsimulate::Idle();
    const std::string rows = vfs::ProgramDirectory() + "/varek_attributes.png";
    EXPECT_TRUE(window->GetWindow()->SavePng(rows)) << rows;
  }
  EXPECT_EQ(instances, 1) << "memo has the attribute linked";
  ASSERT_EQ(attributes->OwnedCount(), 1);
  auto* row = dynamic_cast<MkAttInstVC*>(attributes->OwnedAt(1));
  auto* pane = window->GetScrollArea();
  ASSERT_TRUE(row && pane);
  // The rows lie inside the content, the first at its top, however often they are laid out.
  const vrect content = pane->GetBounds();
  const vrect name = row->GetNameItem()->GetBounds();
  EXPECT_EQ(name.y + name.height + MkAttInstVC::kGap, content.height) << "the first row at the top";
  EXPECT_GT(name.height, 0);
  vsimulate::Pick(*set);
  DrainPosted();
  vsimulate::Pick(*set);
  DrainPosted();
  EXPECT_EQ(pane->GetBounds(), content);
  EXPECT_EQ(row->GetNameItem()->GetBounds(), name);

  // The rows follow the current unit: none without one, memo's one again.
  attributes->SetCurrentUnit(nullptr, nullptr);
  EXPECT_EQ(attributes->OwnedCount(), 0);
  EXPECT_TRUE(pane->Items().empty());
  attributes->SetCurrentUnit(unit, nullptr);
  ASSERT_EQ(attributes->OwnedCount(), 1);
  EXPECT_EQ(pane->Items().size(), 2u) << "a name and a value";
  row = dynamic_cast<MkAttInstVC*>(attributes->OwnedAt(1));  // made anew
  ASSERT_TRUE(row);

  // An instance deleted with the list that holds it leaves its row behind until the next
  // layout, which drops it from the manager's list and the pane.
  unit->GetAttributes()->DestroyAt(1);
  EXPECT_EQ(row->GetInstance(), nullptr);
  row->GetValueItem()->SetText("final");
  row->AcceptValue();  // reaches no freed instance
  vsimulate::Pick(*set);
  DrainPosted();
  EXPECT_EQ(attributes->OwnedCount(), 0);
  EXPECT_TRUE(pane->Items().empty());
  vmenuItem* info = MenuItem(app.app, "AttributeInfo");
  ASSERT_TRUE(info);
  vsimulate::Pick(*info);
  DrainPosted();
}

}  // namespace
