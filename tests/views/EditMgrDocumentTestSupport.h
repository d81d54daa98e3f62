// A real edit manager over a small document in memory with sections, IDs and entity attributes,
// for the operations on the document as a whole: the top level, the checks, find and replace.
// The find dialog's texts are the export manager's; a stand-in text control holds a caret.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MkExportMgr.h"
#include "app/MkSSMenuServer.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataText.h"
#include "foundation/managers/MkActiveContext.h"
#include "foundation/ports/MkAttributeChecker.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/views/EditMgrTestSupport.h"
#include "views/MkEditControl.h"
#include "views/MkEditMgrVCtrl.h"

// Entities: "logo"; IDs: what the tree holds.
class DocumentChecks : public MkAttributeChecker {
 public:
  // Not owned. It stays null until the edit manager asks for the checker, and until then no value
  // counts as an ID.
  MkDataDSU* root = nullptr;
  std::int32_t CheckEntityName(const MkHandle* value) override { return Text(value) == "logo"; }
  std::int32_t CheckEntityNames(const MkHandle* value) override {
    return All(Text(value), [](const std::string& t) { return t == "logo"; });
  }
  std::int32_t CheckIdref(const MkHandle* value) override { return IsId(Text(value)); }
  std::int32_t CheckIdrefs(const MkHandle* value) override {
    return All(Text(value), [this](const std::string& t) { return IsId(t); });
  }

 private:
  // A missing handle and a handle without text both become an empty string, which the checks below
  // turn down.
  static std::string Text(const MkHandle* value) {
    return value && value->GetText() ? *value->GetText() : std::string();
  }
  bool IsId(const std::string& id) {
    MkHandle handle(id);
    return root && root->FindByIdValue(&handle, 0).IsHit();
  }
  // Splits the text at white space and needs at least one token: "logo logo" gives 1, "logo x"
  // gives 0, and so does an empty or blank text.
  template <typename Test>
  static std::int32_t All(const std::string& text, Test test) {
    std::istringstream tokens(text);
    std::string token;
    bool any = false;
    while (tokens >> token) {
      if (!test(token)) return 0;
      any = true;
    }
    return any;
  }
};

// The find dialog's two texts, as the test sets them.
class FindTexts : public MkExportMgr {
 public:
  // Makes a new handle on each call and keeps no pointer to it; null stands for a text that was
  // not set.
  MkHandle* GetFindText() override { return find ? new MkHandle(find) : nullptr; }
  MkHandle* GetReplaceText() override { return replacement ? new MkHandle(replacement) : nullptr; }
  // The characters are not copied, so they must outlive their use; string literals do.
  const char* find = nullptr;
  const char* replacement = nullptr;
};

class DocumentEditMgr : public MkEditMgrVCtrl {
 public:
  using MkEditMgrVCtrl::MkEditMgrVCtrl;
  MkAttributeChecker* AttributeChecker() override {
    // Set again on each request, so that IDs are looked up in the root the document has at that
    // moment.
    checks.root = GetRootUnit();
    return &checks;
  }
  DocumentChecks checks;
};

// A text control over a text item: its caret is the test's, and what it is asked to select is
// kept.
class CaretText : public MkVControl, public MkEditControl {
 public:
  // The item is not owned and must not be null, since GetModel and TextLength call through it.
  explicit CaretText(MkDataDSU* item) : m_item(item) { Init(); }
  void SetEditManager(MkEditMgrVCtrl*) override {}
  MkDataDSU* OwnerModel() const override { return m_item; }
  MkSharedData* GetModel() const override { return m_item->FirstTextData(); }
  std::int32_t TextLength() const override {
    MkDataText* text = m_item->FirstTextData();
    return text ? text->GetLength() : 0;
  }
  std::int32_t CaretPosition(std::int32_t) const override { return caret; }
  void SetCaret(std::int32_t offset) override { caret = offset; }
  void SelectRange(std::int32_t from, std::int32_t to) override {
    // Keeps the range for the test to compare and leaves the caret at its end, where the next
    // CaretPosition call finds it.
    selected = {from, to};
    caret = to;
  }
  std::int32_t caret = 0;
  // The pair -1, -1 means that nothing was selected, which a real range from 0 to 0 could not
  // show.
  std::pair<std::int32_t, std::int32_t> selected{-1, -1};

 private:
  MkDataDSU* m_item;
};

// doc (sec+); sec (title, para*, sub*) id ID, ref IDREF; sub (title, para*); para #PCDATA
// ent ENTITY; title #PCDATA. The document: doc (sec 'Alpha' ('one two', 'two', sub 'Inner'
// ('four two')), sec 'Beta' ('three two')).
class DocumentEditTest : public ::testing::Test {
 protected:
  enum : std::uint16_t { kSecId = 3000, kSecRef, kParaEnt };

  DocumentEditTest() {
    // The queue is shared by the whole process, so events left by an earlier test are cleared
    // first.
    veventQueue::Main().Drain();
    // Elements are made from the leaves up, because a content model names elements that must
    // already exist.
    title = m.Element("title");
    para = m.Element("para");
    sub = m.Element("sub", MkContentType::kModelGroup, MkConnector::kSequence, {{title}, Star(para)});
    sec = m.Element("sec", MkContentType::kModelGroup, MkConnector::kSequence,
                    {{title}, Star(para), Star(sub)});
    doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Plus(sec)});
    // Released to a plain pointer so that List can fill the set; the model takes ownership below.
    set = MkMake<MkAttListSet>().release();
    List(sec, {{kSecId, "id", MkDeclaredValue::kId}, {kSecRef, "ref", MkDeclaredValue::kIdRef}});
    List(para, {{kParaEnt, "ent", MkDeclaredValue::kEntity}});
    m.model->SetAttListSet(MkAdopt(set));
    m.Build(doc);
    data.Init();
    data.SetDTDModel(m.model);
    auto root = MkMake<MkDataDZU>(MkUnitKind::kDocumentRoot, m.model->GetTreeRoot());
    top = new MkDataDSU(MkUnitKind::kElement, m.model->GetTreeRoot(), nullptr);
    top->CreateDefaultAttributes();
    alpha = Section("Alpha", {"one two", "two"});
    // Paths name places in the content model: 1 is sec in doc, 3 is sub in sec, and a further 1 or
    // 2 is the title or para in sub.
    inner = alpha->NewElementChild(m.Node({1, 3}), 0);
    SetFirstText(inner->NewElementChild(m.Node({1, 3, 1}), 0), "Inner");
    SetFirstText(inner->NewElementChild(m.Node({1, 3, 2}), 0), "four two");
    beta = Section("Beta", {"three two"});
    root->AddTopUnit(top);
    data.SetRootUnit(std::move(root));
    MkExportMgr::SetInstance(exports.get());
    MkSSMenuServer::SetInstance(&menus);
    editor = MkMake<DocumentEditMgr>(nullptr, 0, context.get(), nullptr, nullptr, &data);
    // The walker takes the edit manager as its owner, so the manager is made first and told of its
    // walker afterwards.
    walker.reset(MkMakeDataView("MkSquirrel", {0, 0, context.get(), nullptr, nullptr, editor.get()}));
    editor->SetWalker(walker.get());
    // The document was built by hand and not parsed, so the command is sent directly; Drain then
    // delivers the events that are waiting.
    editor->Machine(MkCmd::kParseComplete);
    Drain();
  }
  ~DocumentEditTest() override {
    walker.reset();  // it names the edit manager as its owner
    editor.reset();
    veventQueue::Main().Drain();
    MkSSMenuServer::SetInstance(nullptr);
    MkExportMgr::SetInstance(nullptr);
    // The root is taken out of the document before its tree is deleted, so data does not keep a
    // pointer to deleted units.
    MkDataDSU* root = data.GetRootUnit();
    data.SetRootUnit(nullptr);
    if (root) root->DeleteTree(0);
    data.SetDTDModel(nullptr);
    // Checked last, so that whatever the teardown itself brings up is covered too.
    EXPECT_EQ(script.Verify(), "");
  }

  struct Def {
    std::uint16_t index;
    const char* name;
    std::int16_t declared;
  };
  // Gives the element a list of implied attributes with empty defaults. The set must exist
  // already, as it adopts the finished list.
  void List(MkElement* element, std::initializer_list<Def> definitions) {
    auto* list = MkMake<MkAttList>().release();
    for (const Def& d : definitions)
      list->AddAttribute(new MkAttDefinition(d.index, new MkHandle(d.name), d.declared,
                                             MkDefaultKind::kImplied, new MkHandle("")));
    list->AddElement(element);
    element->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
  }
  MkDataDSU* Section(const char* heading, std::initializer_list<const char*> paras) {
    MkDataDSU* unit = top->NewElementChild(m.Node({1}), 0);
    unit->CreateDefaultAttributes();
    SetFirstText(unit->NewElementChild(m.Node({1, 1}), 0), heading);
    for (const char* text : paras) {
      MkDataDSU* p = unit->NewElementChild(m.Node({1, 2}), 0);
      p->CreateDefaultAttributes();
      SetFirstText(p, text);
    }
    return unit;
  }
  // A missing attribute fails the test, but ASSERT_NE leaves just this function and the test body
  // goes on.
  static void Set(MkDataDSU* unit, std::uint16_t index, const char* value) {
    MkAttInst* attribute = unit->FindAttribute(index);
    ASSERT_NE(attribute, nullptr) << "no attribute " << index;
    attribute->SetValue(MkMake<MkHandle>(value), MkAttInst::kStateSpecified);
  }
  // The unit at child positions from the document's element.
  MkDataDSU* At(std::initializer_list<std::int32_t> path) {
    // In the document as built, {1, 2} is the paragraph 'one two', since the title is child 1. A
    // step that finds no unit gives null, which is carried through the remaining steps.
    MkDataDSU* unit = editor->FirstElementOfRoot();
    for (std::int32_t step : path) unit = unit ? vcast<MkDataDSU>(unit->ChildAt(step)) : nullptr;
    return unit;
  }
  static MkDataDSU* TextItemOf(MkDataDSU* unit) { return unit ? unit->FirstTextItem() : nullptr; }
  // The find dialog's texts, as the export manager hands them out.
  void Texts(const char* find, const char* replacement = nullptr) {
    exports->find = find;
    exports->replacement = replacement;
  }
  // The caret in the text of the unit, at the offset.
  CaretText& CaretIn(MkDataDSU* unit, std::int32_t offset) {
    // Held through unique_ptr, so the returned reference and the manager's focus pointer stay
    // valid when the vector grows.
    carets.push_back(std::make_unique<CaretText>(TextItemOf(unit)));
    carets.back()->caret = offset;
    editor->SetFocusControl(carets.back().get());
    return *carets.back();
  }
  static void Drain() {
    // Repeats until a pass delivers nothing, because handling an event may post another.
    while (veventQueue::Main().Drain() > 0) {
    }
  }
  std::string Tree() { return Spell(data.GetRootUnit()); }
  int Beeps() const { return script.Beeps(); }

  // Declared first with its scope, so both are in place before the other members are made and go
  // after them.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  UnitModel m;
  MkElement* title = nullptr;
  MkElement* para = nullptr;
  MkElement* sec = nullptr;
  MkElement* sub = nullptr;
  MkElement* doc = nullptr;
  MkAttListSet* set = nullptr;
  MkDataDoc data;
  MkDataDSU* top = nullptr;
  // These point into the tree and do not own it; once a test deletes a unit, its pointer must not
  // be used again.
  MkDataDSU* alpha = nullptr;
  MkDataDSU* beta = nullptr;
  MkDataDSU* inner = nullptr;
  MkOwner<FindTexts> exports = MkMake<FindTexts>();
  ListMenus menus;
  MkOwner<MkActiveContext> context = MkMake<MkActiveContext>();
  std::vector<std::unique_ptr<CaretText>> carets;
  MkOwner<DocumentEditMgr> editor;
  MkOwner<MkVControl> walker;
};
