// References: the stored form, names shared with the entity and with copies (and read names
// freed by the last reference that holds them), the markup, HTML and TeX output, entity texts
// through the document's entity list manager, and finding views.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/document/MkRef.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkTeXForms.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkLeafDataTestSupport.h"

namespace {

// Knows the entity "amp" (text "&") and, with a kind other than 101, nothing.
class Entities : public MkEntityListMgr {
 public:
  Entities() { Init(); }
  MkHandle* GetEntText(const MkHandle* name, std::int32_t kind) override {
    ++asked;
    if (name && name->EqualsText("amp") && kind == 101) return &text;
    return MkEntityListMgr::GetEntText(name, kind);
  }
  MkHandle text{"&"};
  int asked = 0;
};

class Document : public MkManager, public MkDocumentServices {
 public:
  Document() { Init(); }
  MkEntityListMgr* GetEntityListMgr() override { return &entities; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return nullptr; }
  Entities entities;
};

// A DTD model whose HTML map gives "&#38;" for the text "&".
class HtmlModel : public TestModel {
 public:
  MkHandle* HTMLMapText(const MkHandle* text) override {
    return text && text->EqualsText("&") ? new MkHandle("&#38;") : nullptr;
  }
};

class TeX : public MkTeXForms {
 public:
  MkHandle* TeXForm(std::string_view text) override { return text == "&" ? new MkHandle("\\&") : nullptr; }
};

std::string Output(MkRef& ref, std::int32_t command, MkManager* doc) {
  MemoryStream stream;
  if (command == MkOutputCode::kTeX)
    ref.GenerateTeX(0, command, stream, doc);
  else
    ref.Generate(0, command, stream, doc);
  return stream.Bytes();
}

TEST(MkRefTest, TheFactoryMakesAnUnsetReference) {
  for (std::int16_t id : {MkClassId::kRef, MkClassId::kSHRef}) {
    std::unique_ptr<MkBasicData> made(MkCreateObjectById(id));
    auto* ref = vcast<MkRef>(made.get());
    ASSERT_NE(ref, nullptr) << id;
    EXPECT_EQ(ref->GetClassId(), id);
    EXPECT_EQ(ref->GetKind(), 777);
    EXPECT_EQ(ref->GetEntityName(), nullptr);
    EXPECT_EQ(ref->GetKey(), 0);
    EXPECT_EQ(ref->GetNameLength(), 0);
  }
  std::unique_ptr<MkBasicData> shref(MkCreateObjectById(MkClassId::kSHRef));
  EXPECT_EQ(shref->GetClassInfo(), MkSHRef::ClassRecord());
}

TEST(MkRefTest, StoredFormIsTheNameObjectAndTheKind) {
  TestModel model;
  MkHandle name("amp");
  ReportingOwner owner;
  MkSHRef ref(&name, 101, &owner, model.Key());
  EXPECT_EQ(ref.GetKey(), model.Key());
  EXPECT_EQ(ref.GetOwner(), &owner);
  MemoryStream stream;
  stream.WriteObject(&ref);
  // 33, class id 224; the name as an object (33, 186, length 3, "amp"); the kind 101.
  EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 E0 00 21 00 00 00 BA 00 03 00 00 00 61 6D 70 65 00 00 00");
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkSHRef>(back.get());
  ASSERT_NE(read, nullptr);
  auto* readName = vcast<MkHandle>(read->GetEntityName());
  ASSERT_NE(readName, nullptr);
  EXPECT_NE(readName, &name);
  EXPECT_TRUE(readName->EqualsText("amp"));
  EXPECT_EQ(read->GetKind(), 101);
  EXPECT_EQ(read->GetKey(), 0);
  EXPECT_EQ(read->GetOwner(), nullptr);
  EXPECT_EQ(read->GetClients(), nullptr);

  MkRef bare(nullptr, 7, nullptr, 0);
  MemoryStream nameless;
  nameless.WriteObject(&bare);
  EXPECT_EQ(Hex(nameless.Bytes()), "21 00 00 00 D2 00 16 00 00 00 07 00 00 00");
  std::unique_ptr<MkBasicData> bareBack(nameless.ReadObject());
  auto* bareRead = vcast<MkRef>(bareBack.get());
  ASSERT_NE(bareRead, nullptr);
  EXPECT_EQ(bareRead->GetClassInfo(), MkRef::ClassRecord());
  EXPECT_EQ(bareRead->GetEntityName(), nullptr);
  EXPECT_EQ(bareRead->GetKind(), 7);
}

TEST(MkRefTest, ATreeNodeWhereTheNameBelongsIsDroppedWithItsChildren) {
  // 33, class id 210; a tree node (140) with one child node as the name; the kind 7. The
  // sanitizer build sees the child if it is left behind.
  MemoryStream stream(FromHex("21 00 00 00 D2 00 21 00 00 00 8C 00 01 00 00 00 21 00 00 00 8C 00 00 00 00 00"
                              "07 00 00 00"));
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkRef>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEntityName(), nullptr);
  EXPECT_EQ(read->GetKind(), 7);
}

TEST(MkRefTest, CopiesShareTheNameAndNeverDeleteIt) {
  auto* name = new MkHandle("nbsp");
  auto* ref = new MkSHRef(name, 101, nullptr, 42);
  MkRef* copy = ref->CopyRef();
  EXPECT_EQ(copy->GetClassInfo(), MkSHRef::ClassRecord());
  EXPECT_EQ(copy->GetClassId(), 224);
  EXPECT_EQ(copy->GetEntityName(), name);
  EXPECT_EQ(copy->GetKind(), 101);
  EXPECT_EQ(copy->GetKey(), 42);
  EXPECT_EQ(copy->GetOwner(), nullptr);
  ref->DeleteSelf();
  EXPECT_TRUE(name->EqualsText("nbsp"));
  std::unique_ptr<MkBasicData> clone(copy->Clone());
  EXPECT_EQ(vcast<MkRef>(clone.get())->GetEntityName(), name);
  copy->DeleteSelf();
  EXPECT_TRUE(name->EqualsText("nbsp"));
  EXPECT_EQ(name->GetUseCount(), 0);
  delete name;

  MkHandle plainName("x");
  MkRef plain(&plainName, 5, nullptr, 0);
  std::unique_ptr<MkRef> plainCopy(plain.CopyRef());
  EXPECT_EQ(plainCopy->GetClassInfo(), MkRef::ClassRecord());
}

TEST(MkRefTest, ANameReadFromAStreamLivesAsLongAsAReferenceHoldsIt) {
  MkHandle name("shared");
  MkSHRef ref(&name, 101, nullptr, 0);
  MemoryStream stream;
  stream.WriteObject(&ref);
  auto* read = vcast<MkSHRef>(stream.ReadObject());
  ASSERT_NE(read, nullptr);
  MkBasicData* readName = read->GetEntityName();
  MkRef* copy = read->CopyRef();
  EXPECT_EQ(copy->GetEntityName(), readName);
  delete read;
  EXPECT_TRUE(vcast<MkHandle>(copy->GetEntityName())->EqualsText("shared"));  // still alive
  delete copy;  // the last holder frees it: the sanitizer build sees a leak otherwise
  // Given another name, a reference lets go of the one it read.
  MemoryStream again;
  again.WriteObject(&ref);
  std::unique_ptr<MkBasicData> back(again.ReadObject());
  auto* rename = vcast<MkRef>(back.get());
  MkHandle given("given");
  rename->SetEntityName(&given);
  EXPECT_EQ(rename->GetEntityName(), &given);
  EXPECT_EQ(rename->GetChangeCount(), 1);
  rename->SetEntityName(&given);  // the same name again: kept, a change counted
  EXPECT_EQ(rename->GetChangeCount(), 2);
  EXPECT_EQ(rename->GetNameLength(), 5);
}

TEST(MkRefTest, MarkupIsTheEntityReferenceInTheModelsSyntax) {
  MkHandle name("amp");
  struct Case {
    bool withModel;
    const char* expected;
  };
  // The model answers the XML delimiters until it holds a syntax of its own; XML has no AND
  // connector, so the reference opens with the entity reference open delimiter.
  MkEddInfo model;
  model.Init();
  const Case cases[] = {{true, "&amp;"}, {false, "&amp;"}};
  for (const Case& c : cases) {
    MkRef ref(&name, 101, nullptr, c.withModel ? reinterpret_cast<std::intptr_t>(static_cast<vinstance*>(&model)) : 0);
    MemoryStream stream;
    ref.WriteText(stream);
    EXPECT_EQ(stream.Bytes(), c.expected) << c.withModel;
    // Every output other than HTML writes the markup form.
    for (std::int32_t command : {MkOutputCode::kSGML, MkOutputCode::kXML, MkOutputCode::kText})
      EXPECT_EQ(Output(ref, command, nullptr), c.expected) << command;
  }
  MkRef nameless(nullptr, 101, nullptr, 0);
  MemoryStream none;
  nameless.WriteText(none);
  EXPECT_EQ(none.Bytes(), "");
}

TEST(MkRefTest, HtmlOutputUsesTheModelsHtmlFormAndFallsBackOnTheMarkup) {
  HtmlModel html;
  TestModel plain;
  Document doc;
  MkHandle name("amp");
  MkRef withForm(&name, 101, nullptr, html.Key());
  MkRef withoutForm(&name, 101, nullptr, plain.Key());
  EXPECT_EQ(Output(withForm, MkOutputCode::kHTML, &doc), "&#38;");
  EXPECT_EQ(Output(withoutForm, MkOutputCode::kHTML, &doc), "&amp;");
  // Without a document the entity text is not known: the markup form.
  EXPECT_EQ(Output(withForm, MkOutputCode::kHTML, nullptr), "&amp;");
  EXPECT_EQ(Output(withForm, MkOutputCode::kXML, &doc), "&amp;");
  EXPECT_EQ(doc.entities.asked, 2);
  MkHandle other("lt");
  MkRef lt(&other, 101, nullptr, html.Key());
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage();
  // An entity the manager cannot resolve fails there: the user is told and the output raises.
  EXPECT_THROW(Output(lt, MkOutputCode::kHTML, &doc), vargumentError);
  EXPECT_EQ(script.Messages().size(), 1u);
  EXPECT_TRUE(script.Failures().empty());
}

TEST(MkRefTest, EntityTextsComeFromTheDocumentsEntityListManager) {
  Document doc;
  MkHandle name("amp");
  MkRef ref(&name, 101, nullptr, 0);
  EXPECT_EQ(ref.GetEntityText(&doc), &doc.entities.text);
  MemoryStream stream;
  ref.WriteEntityText(stream, &doc);
  EXPECT_EQ(stream.Bytes(), "&");
  // A manager that is not a document controller offers no entity list manager.
  MkManager plainManager;
  plainManager.Init();
  EXPECT_EQ(ref.GetEntityText(&plainManager), nullptr);
  EXPECT_EQ(ref.GetEntityText(nullptr), nullptr);
  MkRef nameless(nullptr, 101, nullptr, 0);
  EXPECT_EQ(nameless.GetEntityText(&doc), nullptr);
  EXPECT_EQ(ref.OpenStream(0), nullptr);
  EXPECT_EQ(ref.GetTitle(), nullptr);

  // Until the manager holds the document's entity sets it resolves nothing.
  MkEntityListMgr least;
  least.Init();
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage();
  try {
    least.GetEntText(&name, 101);
    ADD_FAILURE() << "no raise";
  } catch (const vargumentError& error) {
    EXPECT_EQ(error.Text(), "MkEntityListMgr::GetEntText - i lost hold of the string");
    EXPECT_EQ(error.Code(), 777);
  }
}

TEST(MkRefTest, TeXOutputIsTheTeXFormOfTheEntityTextElseTheTextItself) {
  Document doc;
  MkHandle name("amp");
  MkRef ref(&name, 101, nullptr, 0);
  EXPECT_EQ(Output(ref, MkOutputCode::kTeX, &doc), "&");
  TeX tex;
  MkTeXForms::Install(&tex);
  EXPECT_EQ(Output(ref, MkOutputCode::kTeX, &doc), "\\&");
  MkTeXForms::Remove(&tex);
  EXPECT_EQ(Output(ref, MkOutputCode::kTeX, &doc), "&");
}

TEST(MkRefTest, ViewsAreFoundByTheirEditManagerAndTheirTarget) {
  MkHandle name("x");
  auto* ref = new MkSHRef(&name, 101, nullptr, 0);
  RecordingView editorA(nullptr, 0), editorB(nullptr, 0);
  auto* first = new RecordingView(ref, 32, nullptr, &editorA);
  auto* second = new RecordingView(ref, 32, nullptr, &editorB);
  EXPECT_EQ(ref->FindViewForEditor(&editorB), second);
  EXPECT_EQ(ref->FindViewForEditor(&editorA), first);
  EXPECT_EQ(ref->FindViewForEditor(nullptr), nullptr);
  EXPECT_EQ(ref->FindViewByTarget(second), second);
  EXPECT_EQ(ref->FindViewByTarget(&name), nullptr);
  // Without the views linked no reference view is made.
  EXPECT_EQ(ref->CreateRefView(0, 0, nullptr, nullptr, &editorA), nullptr);
  int deaths = 0;
  new RecordingView(ref, 32, &deaths);
  ref->DeleteSelf();  // its views go with it, its name stays
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(name.EqualsText("x"));
  ref = nullptr;
  (void)first;
}

TEST(MkRefTest, DiscardDeletesWhatItIsGiven) {
  MkRef ref(nullptr, 101, nullptr, 0);
  ref.Discard(new MkHandle("gone"), 0);  // the sanitizer build sees a leak otherwise
  ref.Discard(nullptr, 0);
  ref.SetKind(103);
  EXPECT_EQ(ref.GetKind(), 103);
}

}  // namespace
