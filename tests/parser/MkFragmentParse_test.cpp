// A file read into an open document where a reference to it stands: the parse fills the
// document's own DTD model, starts in content rather than at a prolog, and places the file's
// elements where the reference's element expects them, under a root that stands for the
// reference's place.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkDTDText.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/ports/MkUnitKinds.h"
#include "parser/MkParseMgrSGML.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

// Hands every parse the request a file reference's read would carry.
class RequestingFiles : public MkFileManager {
 public:
  MkPParseData* GetParseData() const override { return request.get(); }
  MkOwner<MkPParseData> request;
};

constexpr const char* kMemo =
    "<!DOCTYPE memo [\n"
    "<!ELEMENT memo (to, p+, sig?)>\n"
    "<!ELEMENT to (#PCDATA)>\n"
    "<!ELEMENT p (#PCDATA|em)*>\n"
    "<!ELEMENT em (#PCDATA)>\n"
    "<!ELEMENT sig EMPTY>\n"
    "]>\n"
    "<memo><to>x</to><p>y</p></memo>\n";

class FragmentParse : public xmltest::XMLParseTest {
 protected:
  FragmentParse() {
    files.Init();
    MkFileManager::SetInstance(&files);
  }
  ~FragmentParse() override {
    DropFragment();
    MkFileManager::SetInstance(nullptr);
  }
  // Before the open document goes: the fragment's units stand on its model's definitions.
  void DropFragment() {
    fragmentParse.reset();
    // The fragment's document was lent the model: the open document ends it.
    if (fragment) fragment->SetDTDModel(nullptr);
    fragment.reset();
    files.request.reset();
  }

  // The open document's model, read from the memo above.
  MkEddInfo* Model() { return document->GetDTDModel(); }
  MkEddData* DefinitionOf(const char* name) {
    MkHandle handle{std::string_view(name)};
    MkElement* element = Model()->FindOrAddElement(&handle);
    MkEddData* root = Model()->GetTreeRoot();
    if (root && root->GetElementId() == element->GetElementId()) return root;
    return root ? vcast<MkEddData>(root->FindElementInModel(element->GetElementId(), 0, 1, 1)) : nullptr;
  }

  // Parses the text as the file of a reference whose request has the target and mode; true
  // when the parse completed.
  bool RunFragment(const std::string& text, MkEddData* target, std::int32_t mode, std::int32_t flag = 1) {
    DropFragment();
    files.request = MkMake<MkPParseData>(Model(), target, 0, mode, flag);
    fragment = MkMake<MkDataDoc>();
    shell.log.reset();
    fragmentParse = MkMake<MkParseMgrXML>();
    fragmentParse->SetTargetDocument(fragment.get());
    fragmentParse->SetUpFromText(text, MkParseMgr::kXML);
    try {
      fragmentParse->Start();
      // As the file that holds the fragment marks what it read as unchanged.
      fragment->ClearChanged();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
  // The fragment's root and what it holds.
  std::string FragmentTree() {
    MkDataDSU* root = fragment ? fragment->GetRootUnit() : nullptr;
    if (!root) return "-";
    std::string out;
    for (std::int32_t i = 1; i <= root->ChildCount(); ++i) {
      if (i > 1) out += " ";
      out += xmltest::DumpUnit(vcast<MkDataDSU>(root->ChildAt(i)), Model());
    }
    return out;
  }

  RequestingFiles files;
  MkOwner<MkDataDoc> fragment;
  MkOwner<MkParseMgrXML> fragmentParse;
};

TEST_F(FragmentParse, TheFileOfAReferenceFillsTheDocumentsModelUnderARootForItsPlace) {
  ASSERT_TRUE(Run(kMemo)) << raised;
  MkEddInfo* model = Model();
  MkEddData* p = DefinitionOf("p");
  ASSERT_NE(p, nullptr);

  // Where the memo expects a paragraph after its "to": paragraphs, no prolog.
  ASSERT_TRUE(RunFragment("<p>one <em>two</em></p><p>three</p>", p, MkPParseData::kModeAfterSibling))
      << raised << "\n" << shell.Reports();
  EXPECT_EQ(fragment->GetDTDModel(), model) << "the document's own model, no new one";
  auto* root = vcast<MkDataDZU>(fragment->GetRootUnit());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kPartialRoot);
  EXPECT_EQ(root->GetDefinition(), DefinitionOf("memo")) << "the target's parent stands above";
  EXPECT_EQ(FragmentTree(), "p{'one ' ('' em{'two'})} p{'three'}");
  // As the same paragraphs read in the document itself.
  DropFragment();
  ASSERT_TRUE(Run("<!DOCTYPE memo [<!ELEMENT memo (to, p+)><!ELEMENT to (#PCDATA)>"
                  "<!ELEMENT p (#PCDATA|em)*><!ELEMENT em (#PCDATA)>]>"
                  "<memo><to>x</to><p>one <em>two</em></p><p>three</p></memo>"));
  EXPECT_EQ(Tree(), "memo{to{'x'} p{'one ' ('' em{'two'})} p{'three'}}");
}

TEST_F(FragmentParse, AModelWithoutItsDeclarationsTextTakesTheFileAsWell) {
  ASSERT_TRUE(Run(kMemo)) << raised;
  // A model built or read without the declarations' text: the file's elements are inferred.
  if (MkDTDText* text = Model()->GetDTDText()) text->SetPart(new MkHandle(std::string_view()), 1);
  ASSERT_TRUE(RunFragment("<p>a</p>\n<p>b</p>\n", DefinitionOf("p"), MkPParseData::kModeAfterSibling))
      << raised << "\n" << shell.Reports();
  EXPECT_EQ(FragmentTree(), "p{'a'} p{'b'}");
}

struct ModeCase {
  const char* what;
  const char* target;
  std::int32_t mode;
  const char* text;
  bool completes;
  const char* tree;
};

const ModeCase kModes[] = {
    {"800: the fragment becomes the content of an element that takes text", "p", MkPParseData::kModeContent,
     "<em>word</em>", true, "p{('' em{'word'})}"},
    {"800: a file of text is the content of the element", "p", MkPParseData::kModeContent,
     "The engine weaves.\n", true, "p{'The engine weaves.\n'}"},
    {"800: text and elements", "p", MkPParseData::kModeContent, "one <em>two</em> three", true,
     "p{'one ' ('' em{'two'}) ' three'}"},
    {"801: text has no place where elements are expected", "p", MkPParseData::kModeAfterSibling,
     "loose words", false, "-"},
    {"802: nor where such elements stand already", "p", MkPParseData::kModeRepeatedSibling, "loose words",
     false, "-"},
    {"801: the element the model expects after the previous sibling", "p", MkPParseData::kModeAfterSibling,
     "<p>new</p>", true, "p{'new'}"},
    {"801: as many as the place takes", "p", MkPParseData::kModeAfterSibling, "<p>a</p>\n<p>b</p>\n", true,
     "p{'a'} p{'b'}"},
    {"801: and what may follow them", "p", MkPParseData::kModeAfterSibling, "<p>a</p><sig/>", true,
     "p{'a'} sig{#2013}"},
    {"802: as 801, where such elements stand already", "p", MkPParseData::kModeRepeatedSibling, "<p>more</p>",
     true, "p{'more'}"},
    {"801: the last member of the model", "sig", MkPParseData::kModeAfterSibling, "<sig/>", true, "sig{#2013}"},
    {"801: an element the model of the place does not hold", "p", MkPParseData::kModeAfterSibling,
     "<tr>x</tr>", false, "-"},
};

TEST_F(FragmentParse, TheRequestsModeSaysWhereTheFilesElementsStart) {
  for (const ModeCase& c : kModes) {
    DropFragment();
    ASSERT_TRUE(Run(kMemo)) << raised;
    MkEddData* target = DefinitionOf(c.target);
    ASSERT_NE(target, nullptr) << c.what;
    EXPECT_EQ(RunFragment(c.text, target, c.mode), c.completes) << c.what << "\n" << shell.Reports();
    if (c.completes) { EXPECT_EQ(FragmentTree(), c.tree) << c.what; }
    // Whatever came of the fragment, the open document keeps its model.
    EXPECT_NE(Model()->GetTreeRoot(), nullptr) << c.what;
    EXPECT_EQ(xmltest::DumpUnit(vcast<MkDataDSU>(document->GetRootUnit()->FirstChild()), Model()),
              "memo{to{'x'} p{'y'}}")
        << c.what;
  }
}

TEST_F(FragmentParse, OnlyTheTargetOfAContentOrRepeatedSiblingRequestIsTheFragmentsTarget) {
  ASSERT_TRUE(Run(kMemo)) << raised;
  MkEddData* p = DefinitionOf("p");
  MkEddData* to = DefinitionOf("to");
  struct Case {
    std::int32_t mode;
    std::int32_t flag;
    MkEddData* asked;
    std::int32_t answer;
  };
  const Case cases[] = {
      {MkPParseData::kModeContent, 1, p, 1},        {MkPParseData::kModeRepeatedSibling, 1, p, 1},
      {MkPParseData::kModeAfterSibling, 1, p, 0},   {MkPParseData::kModeContent, 1, to, 0},
      {MkPParseData::kModeContent, 0, p, 0},        {kMkUnset, 1, p, 0},
  };
  for (const Case& c : cases) {
    files.request = MkMake<MkPParseData>(Model(), p, 0, c.mode, c.flag);
    auto parse = MkMake<MkParseMgrXML>();
    auto target = MkMake<MkDataDoc>();
    parse->SetTargetDocument(target.get());
    parse->SetUpFromText("<p>x</p>", MkParseMgr::kXML);
    EXPECT_EQ(parse->IsFragment(), c.flag) << c.mode;
    EXPECT_EQ(parse->IsFragmentTarget(c.asked), c.answer) << c.mode << " " << c.flag;
    parse.reset();
  }
}

TEST_F(FragmentParse, AnSGMLFileLeavesItsEndTagsOutWhereTheDocumentsDTDLetsIt) {
  ASSERT_TRUE(Run(kMemo)) << raised;
  // The same model read as SGML: the memo's paragraphs may end without their end tags.
  DropFragment();
  document = MkMake<MkDataDoc>();
  auto sgml = MkMake<MkParseMgrSGML>();
  sgml->SetTargetDocument(document.get());
  sgml->SetUpFromText("<!DOCTYPE memo [<!ELEMENT memo - - (to, p+, sig?)><!ELEMENT (to|p) - O (#PCDATA|em)*>"
                      "<!ELEMENT em - - (#PCDATA)><!ELEMENT sig - O EMPTY>]><memo><to>x<p>y</memo>",
                      MkParseMgr::kSGML);
  ASSERT_NO_THROW(sgml->Start()) << shell.Reports();
  sgml.reset();
  files.request = MkMake<MkPParseData>(Model(), DefinitionOf("P"), 0, MkPParseData::kModeAfterSibling, 1);
  fragment = MkMake<MkDataDoc>();
  auto part = MkMake<MkParseMgrSGML>();
  part->SetTargetDocument(fragment.get());
  part->SetUpFromText("<p>one <em>two</em>\n<p>three<sig>", MkParseMgr::kSGML);
  ASSERT_NO_THROW(part->Start()) << shell.Reports();
  part.reset();
  auto* root = vcast<MkDataDZU>(fragment->GetRootUnit());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetKind(), MkUnitKind::kPartialRoot);
  EXPECT_EQ(FragmentTree(), "P{'one ' ('' EM{'two'})} P{'three'} SIG{#2013}");
}

}  // namespace
