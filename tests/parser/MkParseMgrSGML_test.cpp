// An SGML text read through the SGML parse manager over the program's grammar: the set-up's
// controls, the instance begun after the prolog with the prolog's expanded grammar dropped,
// and the end judged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkAttListSet.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkNotationMgr.h"
#include "dtd/MkNotationSet.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/files/MkMemoryFileRef.h"
#include "parser/MkDocParseContext.h"
#include "foundation/tree/MkNode.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkTreeTrimmer.h"
#include "syntax/MkSyntaxTree.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/parser/LanguageParseSupport.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using namespace parsetest;

// Reads short SGML texts through the parse manager and checks what set-up provides, what the
// syntax tree holds afterwards and how a waiting subset is consumed. Make only sets a parse up, so
// a test can look at it or change it before calling Start itself; Run takes a text straight
// through and tells whether the parse completed. The parse and its reports stay in the fixture for
// the checks that follow.
class SGMLParse : public LanguageParse<MkParseMgrSGML, MkParseMgr::kSGML> {};

TEST_F(SGMLParse, TheSetUpsControlsAreFoundUnderTheirTypes) {
  Make("<!DOCTYPE a [<!ELEMENT a - - ANY>]><a></a>");
  EXPECT_TRUE(vcast<MkDocSyntaxMgrSGML>(parse->FindDocControl(MkParseControl::kDocSyntaxMgr)));
  auto* attributes = vcast<MkAttributeMgr>(parse->FindDocControl(MkParseControl::kAttributeMgr));
  auto* notations = vcast<MkNotationMgr>(parse->FindDocControl(MkParseControl::kNotationMgr));
  ASSERT_TRUE(attributes);
  ASSERT_TRUE(notations);
  EXPECT_EQ(parse->FindDocControl(MkParseControl::kEntityListMgr), parse->GetEntityListMgr());
  EXPECT_EQ(parse->GetStartProduction(), 1);
}

TEST_F(SGMLParse, ASmallDocumentIsReadToItsEndPastItsDroppedProlog) {
  const std::string text = "<!DOCTYPE a [<!ELEMENT a - - ANY>]>\n<a>text</a>\n";
  // The declared document element completes the parse.
  EXPECT_TRUE(Run(text)) << shell.Reports();
  // The position is one-based and ends one past the last byte: this text has 48 bytes, so 49 is
  // expected.
  EXPECT_EQ(parse->GetEntityMgr()->GetPosition(), static_cast<std::int32_t>(text.size()) + 1) << shell.Reports();
  EXPECT_EQ(Fatal(), nullptr) << shell.Reports();
  ASSERT_TRUE(parse->GetDocParseContext()) << "the instance began";
  // The prolog's expanded grammar went when the instance began; the instance's stays.
  ASSERT_TRUE(parse->GetSyntaxTree() && parse->GetSyntaxTree()->GetRoot());
  auto trimmer = MkMake<MkTreeTrimmer>(static_cast<MkData*>(parse->GetSyntaxTree()->GetRoot()));
  MkData* prolog = trimmer->FindProduction(7);
  MkData* instance = trimmer->FindProduction(10);
  ASSERT_TRUE(prolog);
  ASSERT_TRUE(instance);
  // The prolog's node outlives its contents: production 7 can still be found but has no children,
  // while production 10 keeps those of the instance.
  EXPECT_EQ(prolog->ChildCount(), 0);
  EXPECT_GT(instance->ChildCount(), 0);
}

TEST_F(SGMLParse, TheDefinitionsKeepTheSetsTheManagersFill) {
  Make("<!DOCTYPE a [<!ELEMENT a - - ANY>]><a></a>");
  auto* attributes = vcast<MkAttributeMgr>(parse->FindDocControl(MkParseControl::kAttributeMgr));
  auto* notations = vcast<MkNotationMgr>(parse->FindDocControl(MkParseControl::kNotationMgr));
  ASSERT_TRUE(attributes && notations && parse->GetDefinitions());
  ASSERT_TRUE(attributes->GetAttListSet());
  ASSERT_TRUE(notations->GetNotations());
  // Compared as pointers: the definitions and the managers must hold the same set object, so what
  // a manager enters is seen in the definitions without copying. The asserts above keep two nulls
  // from passing as equal.
  EXPECT_EQ(parse->GetDefinitions()->GetAttListSet(), attributes->GetAttListSet());
  EXPECT_EQ(parse->GetDefinitions()->GetNotationSet(), notations->GetNotations());
}

TEST_F(SGMLParse, APendingExternalSubsetIsReadInTheDeclarationsMode) {
  // No external identifier: the subset the test leaves pending is the one read.
  const std::string text = "<!DOCTYPE a>\n<a>t</a>\n";
  const struct {
    const char* subset;
    bool readToEnd;
  } cases[] = {
      {"<!ELEMENT a - - ANY>\n", true},
      {"<!ELEMENT a - - ANY>\n<!ELEMENT", false},
  };
  for (const auto& c : cases) {
    Make(text);
    MkHandle subset{std::string_view(c.subset)};
    // Has to stand between Make and Start: the entity manager exists only after Make, and Start is
    // what reads the subset.
    parse->GetEntityMgr()->SetPendingSubset(MkAdopt(new MkMemoryFileRef(&subset, nullptr)), 5, 20, nullptr);
    const std::int32_t modes = parse->GetRecogModes()->Depth();
    // Start tells of a failure by throwing; catching it here lets the checks below run for the
    // subset that is cut short as well.
    try {
      parse->Start();
    } catch (const vargumentError& e) {
      raised = e.Text();
    }
    // Holds for both cases: the pending reference is gone even where the parse fails inside the
    // subset.
    EXPECT_EQ(parse->GetEntityMgr()->GetPendingSubset().reference, nullptr) << c.subset;
    // The subset declares the document element: read to its end, the parse completes.
    if (c.readToEnd) {
      EXPECT_EQ(Fatal(), nullptr) << c.subset << " " << shell.Reports();
    } else {
      ASSERT_TRUE(Fatal()) << c.subset << " " << raised;
      EXPECT_EQ(Fatal()->GetNumber(), MkParseError::kSyntaxFault) << c.subset;
      continue;
    }
    // The subset's characters count along with the text's: 22 for the text and 21 for the subset
    // give an expected position of 44.
    EXPECT_EQ(parse->GetEntityMgr()->GetPosition(),
              static_cast<std::int32_t>(text.size() + std::string(c.subset).size()) + 1)
        << c.subset << shell.Reports();
    EXPECT_EQ(parse->GetRecogModes()->Depth(), modes) << "the subset's mode went with it";
  }
}

}  // namespace
