// The information pages: titled by their kind after the document's title,
// which stays as it was; an element's comment and its attributes (less
// those the configuration hides); the parse log led by the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkDialog.h"
#include "app/MkGUIPage.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVControl.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "tests/app/AppTestSupport.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {

// A document controller as the pages see it: its title.
class TitledDocument : public MkVControl, public MkDocumentServices {
 public:
  // The title is made once and stays owned here. GetTitle lends out the bare pointer, which lets a
  // test compare the handle's identity as well as its text.
  TitledDocument() {
    Init();
    title = MkMake<MkHandle>("memo.vko");
  }
  // With both managers null, a page can draw only on the title and on what its Open call is given.
  MkEntityListMgr* GetEntityListMgr() override { return nullptr; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return nullptr; }
  MkHandle* GetTitle() override { return title.get(); }
  std::string TitleText() const { return title && title->GetText() ? *title->GetText() : "(none)"; }
  MkOwner<MkHandle> title;
};

// A page without a dialog gives a text no case expects, so the comparison fails readably instead
// of following a null pointer.
std::string TitleOf(MkGUIPage& page) { return page.GetDialog() ? page.GetDialog()->GetTitle() : "(no window)"; }

// doc (sec+); sec (title, (p)*) with the attributes id and role; p and
// title #PCDATA without attributes.
class Pages : public ::testing::Test {
 protected:
  // Elements come first, then the attribute list that names sec, then the node tree, and last the
  // attribute manager over the finished set. The page is initialised but left unopened, because
  // each test chooses its own kind and node.
  Pages() {
    MkElement* title = m.Element("title");
    p = m.Element("p");
    MkElement* body = m.Group(MkConnector::kChoice, {{p}});
    sec = m.Element("sec", MkContentType::kModelGroup, MkConnector::kSequence, {{title}, Star(body)});
    MkElement* doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Plus(sec)});
    // Only sec gets a comment. p is left without one so that the "(no comment)" text can be
    // tested.
    sec->SetAttachment(MkMake<MkHandle>("A section of the document."));
    set = MkMake<MkAttListSet>();
    MkOwner<MkAttList> list = MkMake<MkAttList>();
    auto* id = new MkAttDefinition(2000, new MkHandle("id"), MkDeclaredValue::kId, MkDefaultKind::kImplied, new MkHandle("#IMPLIED"));
    // The carriage return inside the comment is deliberate: the listing is expected to show it as
    // a line feed.
    id->SetAttachment(MkMake<MkHandle>("Names the\rsection"));
    list->AddAttribute(id);
    list->AddAttribute(
        new MkAttDefinition(2001, new MkHandle("role"), MkDeclaredValue::kCData, MkDefaultKind::kValue, new MkHandle("main")));
    list->AddElement(sec);
    sec->SetHasAttributes(1);
    // The list moves into the set here, so its attributes and elements have to be added before
    // this line.
    set->AddList(std::move(list));
    m.Build(doc);
    attributes = std::make_unique<MkAttributeMgr>(set.get());
    page.Init();
  }
  // The paths follow the model from doc: 1 is sec, 2 below it is the starred group, and 1 inside
  // that group is p. A change to the model in the constructor shifts them.
  MkEddData* SecNode() { return m.Node({1}); }
  MkEddData* PNode() { return m.Node({1, 2, 1}); }

  UnitModel m;
  MkElement* sec = nullptr;
  MkElement* p = nullptr;
  // Declared before the manager that points into it, so that it is destroyed after the manager.
  MkOwner<MkAttListSet> set;
  std::unique_ptr<MkAttributeMgr> attributes;
  TitledDocument document;
  MkGUIPage page;
};

TEST_F(Pages, EachKindIsTitledAfterTheDocumentWhoseTitleStaysAsItWas) {
  StartedApp app;  // the resource manager's texts
  // Without an owner the part before the colon is empty, so the title begins with ": ". Kind 205
  // has no suffix of its own and shows the document's title alone.
  const struct {
    std::int32_t kind;
    bool owner;
    const char* title;
  } cases[] = {
      {MkGUIPage::kElementComment, true, "memo.vko: Element Comment"},
      {MkGUIPage::kAttributeInfo, true, "memo.vko: Attributes"},
      {MkGUIPage::kDoctypeComment, true, "memo.vko: Doctype Comment"},
      {MkGUIPage::kElementComment, false, ": Element Comment"},
      {MkGUIPage::kAttributeInfo, false, ": Attributes"},
      {MkGUIPage::kDoctypeComment, false, ": Doctype Comment"},
      {MkGUIPage::kParseLog, false, ": Parse Log"},
      {205, true, "memo.vko"},
  };
  // Kept to compare identity later: a page that wrote its suffix into the document's handle, or
  // replaced that handle, would be caught by the two checks at the end of the loop.
  MkHandle* own = document.GetTitle();
  for (const auto& c : cases) {
    MkGUIPage titled;
    titled.Init();
    titled.Open(c.owner ? &document : nullptr, nullptr, nullptr, c.kind);
    EXPECT_EQ(TitleOf(titled), c.title) << c.kind << (c.owner ? " with owner" : "");
    titled.SetTitle(document.GetTitle());  // again: the title does not grow
    // Pages opened without an owner are left out, because SetTitle has just given them "memo.vko"
    // and their expected title no longer applies. For the others, a suffix added to the old result
    // would read "memo.vko: Attributes: Attributes".
    if (c.owner) {
      EXPECT_EQ(TitleOf(titled), c.title) << c.kind;
    }
    EXPECT_EQ(document.GetTitle(), own) << "the document keeps its own handle";
    EXPECT_EQ(document.TitleText(), "memo.vko");
  }
}

TEST_F(Pages, TheElementCommentFollowsTheNamedNode) {
  page.Open(&document, nullptr, SecNode(), MkGUIPage::kElementComment);
  EXPECT_EQ(page.GetShownObject(), SecNode());
  EXPECT_EQ(page.GetPageText(), "A section of the document.");
  EXPECT_EQ(page.GetDialog()->GetLeader(), nullptr) << "a document stand-in has no editing window";

  page.ShowObject(PNode());
  EXPECT_EQ(page.GetPageText(), "(no comment)") << "p has no comment, and the page says so";
  page.ShowObject(m.Node({1, 2}));  // the group in sec's model
  EXPECT_EQ(page.GetPageText(), "A section of the document.") << "a group stands for its element";

  // The typed text serves as a marker. Were the page filled again for the node it already shows,
  // the section's comment would replace it.
  const std::string mine = "typed over";
  page.SetText(&mine, true);
  page.ShowObject(m.Node({1, 2}));
  EXPECT_EQ(page.GetPageText(), "typed over") << "the same object again changes nothing";
  // Null does replace the recorded object, yet the text stays, so the two can differ after this
  // call.
  page.ShowObject(nullptr);
  EXPECT_EQ(page.GetShownObject(), nullptr);
  EXPECT_EQ(page.GetPageText(), "typed over") << "null is recorded and shows nothing";
}

TEST_F(Pages, TheAttributeListingWithoutConfigurationNames) {
  // No application is started here, so no configuration takes part in the listing. The element's
  // name has its own line, each attribute's line begins with a space, and one more space ends the
  // text.
  page.Open(&document, attributes.get(), SecNode(), MkGUIPage::kAttributeInfo);
  // Each line: the name, the comment when there is one, and what the DTD declares.
  EXPECT_EQ(page.GetPageText(), "sec\n id : Names the\nsection : ID #IMPLIED\n role : CDATA \"main\"\n ")
      << "every carriage return becomes a line feed";
  page.ShowObject(PNode());
  EXPECT_EQ(page.GetPageText(), "p\n (no attributes)");
  // Without a node the name line is empty, but the note about missing attributes still follows.
  page.ListAttributes(nullptr);
  EXPECT_EQ(page.GetPageText(), "\n (no attributes)");
}

TEST_F(Pages, AnAttributeLineSaysWhatTheDTDDeclaresAndNothingItDoesNot) {
  // DocBook's revisionflag: a group of names, implied; the value it holds for a new element
  // is no default of the DTD's.
  auto flag = new MkAttDefinition(2002, new MkHandle("revisionflag"), MkDeclaredValue::kNameGroup,
                                  MkDefaultKind::kImplied, new MkHandle("changed"));
  // The order of adding is the order shown, "(changed | added | off)". The "changed" given to the
  // constructor must not appear as a default, because the kind is implied.
  for (const char* name : {"changed", "added", "off"}) {
    MkHandle allowed(name);
    flag->AddAllowedValue(&allowed);
  }
  MkOwner<MkAttListSet> others = MkMake<MkAttListSet>();
  MkOwner<MkAttList> list = MkMake<MkAttList>();
  list->AddAttribute(flag);
  list->AddAttribute(new MkAttDefinition(2003, new MkHandle("version"), MkDeclaredValue::kNmToken,
                                         MkDefaultKind::kFixed, new MkHandle("4.5")));
  list->AddAttribute(new MkAttDefinition(2004, new MkHandle("linkend"), MkDeclaredValue::kIdRef,
                                         MkDefaultKind::kRequired, nullptr));
  // The fixture's own set lists only sec, so p needs a list, a set and a manager of its own for
  // this test.
  list->AddElement(p);
  p->SetHasAttributes(1);
  others->AddList(std::move(list));
  MkAttributeMgr manager(others.get());
  page.Open(&document, &manager, PNode(), MkGUIPage::kAttributeInfo);
  EXPECT_EQ(page.GetPageText(),
            "p\n revisionflag : (changed | added | off) #IMPLIED\n version : NMTOKEN #FIXED \"4.5\"\n"
            " linkend : IDREF #REQUIRED\n ");
}

TEST_F(Pages, TheAttributeListingLeavesOutWhatTheConfigurationHides) {
  // After "701,802" the 702 lines hide the attributes they name: with id hidden only role is left,
  // and with both hidden the page says there are none. After "701,801" the same two 702 lines hide
  // nothing.
  const struct {
    const char* config;
    const char* listing;
  } cases[] = {
      {"701,802\n702,id\n", "sec\n role : CDATA \"main\"\n "},
      {"701,802\n702,role\n702,id\n", "sec\n (no attributes)"},
      {"701,801\n702,role\n702,id\n", "sec\n id : Names the\nsection : ID #IMPLIED\n role : CDATA \"main\"\n "},
  };
  for (const auto& c : cases) {
    TempFile config(c.config);
    // A fresh application reads each configuration, so the names hidden in one case do not reach
    // the next. It has to be running before the page lists anything.
    StartedApp app(config.Path());
    MkGUIPage listing;
    listing.Init();
    listing.Open(&document, attributes.get(), SecNode(), MkGUIPage::kAttributeInfo);
    EXPECT_EQ(listing.GetPageText(), c.listing) << c.config;
  }
}

TEST_F(Pages, TheParseLogIsTheApplicationsAndTakesAppendedTexts) {
  StartedApp app;
  // The log needs no document, manager or node, and its window is led by the main window instead.
  page.Open(nullptr, nullptr, nullptr, MkGUIPage::kParseLog);
  EXPECT_EQ(TitleOf(page), ": Parse Log");
  EXPECT_EQ(page.GetDialog()->GetLeader(), app->GetMainWindow());
  const std::string first = "line 3: an error\n";
  const std::string second = "line 9: another\n";
  page.AppendText(&first, true);
  // A null text adds nothing: the result below is exactly the first text followed by the second.
  // SetText with null, further down, empties the page.
  page.AppendText(nullptr, true);
  page.AppendText(&second, false);
  EXPECT_EQ(page.GetPageText(), first + second);
  page.Notify(1102);  // ignored
  page.SetText(nullptr, true);
  EXPECT_EQ(page.GetPageText(), "");
}

TEST_F(Pages, TheDoctypeCommentComesFromItsHandle) {
  // Opening this kind leaves the page empty. Its text arrives only with SetTextFromHandle, where a
  // null handle and an empty one both give "(no comment)".
  page.Open(&document, nullptr, nullptr, MkGUIPage::kDoctypeComment);
  EXPECT_EQ(page.GetPageText(), "");
  MkHandle comment("The memo type.");
  page.SetTextFromHandle(&comment);
  EXPECT_EQ(page.GetPageText(), "The memo type.");
  page.SetTextFromHandle(nullptr);
  EXPECT_EQ(page.GetPageText(), "(no comment)");
  MkHandle empty("");
  // The real comment is put back first. Otherwise the "(no comment)" checked next could be left
  // over from the null handle above.
  page.SetTextFromHandle(&comment);
  page.SetTextFromHandle(&empty);
  EXPECT_EQ(page.GetPageText(), "(no comment)");
  page.ShowObject(SecNode());
  EXPECT_EQ(page.GetPageText(), "(no comment)") << "kind 203 shows no node";
}

}  // namespace
