// A document's style output and the style manager's match data: the CSS file from the pairs of
// text styles, the style file of the user's styles, a cancelled chooser writing nothing; the
// element and style match data rebuilt from and applied to their models; the name index the
// documents' tables hold staying the same list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/document/MkStyleMatchTable.h"
#include "kit/core/vfs.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfont.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "views/MkDocStyleMgr.h"
#include "views/MkElementMmiData.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleMmiData.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"
#include "views/MkVarekEl.h"

namespace {

// The process id keeps test runs at the same time apart, as in "varek-doc.css-1234". Within one
// process the same name gives the same path, so a test removes the file before it writes again.
std::string DocStylePath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("varek-") + name + "-" + std::to_string(::getpid())))
      .string();
}

class DocStyleMgrTest : public ::testing::Test {
 protected:
  // The scope puts the script in charge of the choosers for the fixture's life. It is declared
  // after the script and so ends before it.
  DocStyleMgrTest() : scope(script) {
    styles = MkMake<MkStyleMgr>(std::int16_t{23});
    // Names no existing file, so StartUp takes no user styles from the machine and the tests see
    // only the two added below.
    styles->SetStyleListPath("/no/such/VkStyles.txt");
    MkStyleMgr::SetInstance(styles.get());
    styles->StartUp();
    // Both styles are made with the number 777. The tests read the ids back with GetId after the
    // manager has taken the styles, and do not count on 777.
    auto text = MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("body-text")));
    text->SetFont(vfont::FindFromSpec("family:times-size:14"));
    text->SetItalic(true);
    // The manager takes the style over. The pointer kept here is a loan that ends when the style
    // is deleted or the manager goes.
    bodyStyle = styles->AddTextStyle(std::move(text));
    auto grid = MkMake<MkStyleTable>(777, MkMake<MkHandle>(std::string_view("grid")));
    gridStyle = styles->AddTableStyle(std::move(grid));
    to = m.Element("to");
    body = m.Element("body");
    memo = m.Element("memo", MkContentType::kModelGroup, MkConnector::kSequence, {{to}, {body}});
    m.Build(memo);
    table.Init();
  }
  // The table is emptied while the styles still exist. Removing the file here also clears up after
  // a test that stopped at a failed assertion.
  ~DocStyleMgrTest() override {
    table.Destroy();
    styles.reset();
    std::filesystem::remove(path);
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
  MkOwner<MkStyleMgr> styles;
  MkStyleText* bodyStyle = nullptr;
  MkStyleTable* gridStyle = nullptr;
  UnitModel m;
  MkElement* to;
  MkElement* body;
  MkElement* memo;
  MkStyleMatchTable table;
  std::string path;
};

TEST_F(DocStyleMgrTest, TheCSSFileHasARulePerTextStyledPairInPairOrder) {
  ASSERT_TRUE(bodyStyle && gridStyle);
  // Of the three pairs only this one may give a rule, so the rule count below must be 1.
  table.SetPair(body->GetElementId(), bodyStyle->GetId());
  table.SetPair(to->GetElementId(), gridStyle->GetId());   // a table style makes no rule
  table.SetPair(memo->GetElementId(), 9876);                // nor a style that went
  auto output = MkMake<MkDocStyleMgr>(&table, nullptr, m.model);
  path = DocStylePath("doc.css");
  // The expected answer has to be queued before the command runs, as the chooser takes it from the
  // script during Machine.
  script.ExpectChooser(path);
  output->Machine(MkDocStyleMgr::kCmdOutputCSS);
  EXPECT_EQ(script.Verify(), "");
  ASSERT_FALSE(script.Choosers().empty());
  EXPECT_EQ(script.Choosers().back().title, "Output CSS file will create a new file. Save As:");
  // Family and size come from the font spec and the italic from SetItalic. The weight is written
  // as normal although nothing set it. Declarations end in a bare line feed, the rule itself in a
  // carriage return and line feed.
  EXPECT_EQ(vfs::ReadWhole(path),
            "body { font-family:times;\nfont-style:italic;\nfont-weight:normal;\nfont-size:14pt;\n } \r\n");
  ASSERT_TRUE(output->GetRules());
  EXPECT_EQ(output->GetRules()->Count(), 1);
  // Only table styles: an empty file.
  table.RemovePair(body->GetElementId());
  // Removes the first run's file, so that the empty text read below can come only from the second
  // run.
  std::filesystem::remove(path);
  script.ExpectChooser(path);
  output->Machine(MkDocStyleMgr::kCmdOutputCSS);
  EXPECT_EQ(vfs::ReadWhole(path), "");
  // Cancelled: nothing written.
  std::filesystem::remove(path);
  // No path is the answer of a user who cancels.
  script.ExpectChooser(std::nullopt);
  output->Machine(MkDocStyleMgr::kCmdOutputCSS);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Other commands do nothing.
  output->Machine(3152);
  // The script is also checked after the unknown command, so a chooser opened by that one would
  // show up here.
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(DocStyleMgrTest, TheStyleFileHoldsTheUserStylesAndEnds) {
  auto output = MkMake<MkDocStyleMgr>(&table, nullptr, m.model);
  path = DocStylePath("doc.sty");
  script.ExpectChooser(path);
  output->Machine(MkDocStyleMgr::kCmdOutputStyleFile);
  EXPECT_EQ(script.Verify(), "");
  const std::string written = vfs::ReadWhole(path);
  EXPECT_NE(written.find("101,body-text\r\n"), std::string::npos);
  EXPECT_NE(written.find("grid"), std::string::npos);
  // The search minds the case: the user's "101,body-text" does not match "101,Body", so only a
  // built-in style could.
  EXPECT_EQ(written.find("101,Body"), std::string::npos) << "no built-in style";
  // The end mark "9999,+++" with its line end is 10 characters. A shorter text would make size() -
  // 10 wrap round to a huge offset and substr throw, so the test stops here first.
  ASSERT_GE(written.size(), 10u);
  EXPECT_EQ(written.substr(written.size() - 10), "9999,+++\r\n");
  std::filesystem::remove(path);
  script.ExpectChooser(std::nullopt);
  output->Machine(MkDocStyleMgr::kCmdOutputStyleFile);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(DocStyleMgrTest, TheElementAndStyleMatchDataFollowTheirModels) {
  auto elements = MkMake<MkIList>();
  // The positions used below follow this order and count from 1: memo is 1, to is 2 and body is 3.
  for (MkElement* element : {memo, to, body})
    elements->AddNameNumberObject(std::make_unique<std::string>(*element->GetName()->GetText()),
                                  element->GetElementId(), element);
  // Set before the match data is made, so the assignment found at position 3 must have been read
  // from the element.
  body->SetContentColour(MkStyleCode::kText2);
  MkOwner<MkSharedData> made = MkAdopt(styles->NewElementMatchData(elements.get()));
  auto* data = vcast<MkElementMmiData>(made.get());
  ASSERT_TRUE(data);
  MkIList* kinds = styles->ElementKinds();
  EXPECT_EQ(data->AssignmentAt(3), kinds->PositionOfNumber(MkStyleCode::kText2));
  // Applying writes through to the element at once and also makes it the current match element, as
  // the two checks below expect.
  data->AssignAndApply(2, kinds->PositionOfNumber(MkStyleCode::kEmpty));
  EXPECT_EQ(to->GetContentColour(), MkStyleCode::kEmpty);
  EXPECT_EQ(styles->CurrentMatchElement(data), to);

  // Here the kinds take the left side and the style names the right. A kind's value is a style id,
  // while an assignment is a position in the name index, hence the PositionOfNumber conversions.
  MkStyleMmiData kindStyles(kinds, styles->NameIndex());
  const std::int32_t mixed = kinds->PositionOfNumber(MkStyleCode::kMixed);
  auto* mixedKind = vcast<MkVarekEl>(kinds->ObjectAt(mixed));
  ASSERT_TRUE(mixedKind);
  EXPECT_EQ(kindStyles.AssignmentAt(mixed), styles->NameIndex()->PositionOfNumber(mixedKind->GetValue()));
  kindStyles.AssignAndApply(mixed, styles->NameIndex()->PositionOfNumber(bodyStyle->GetId()));
  EXPECT_EQ(mixedKind->GetValue(), bodyStyle->GetId());
}

TEST_F(DocStyleMgrTest, TheNameIndexStaysTheSameListWhenStylesComeAndGo) {
  MkIList* index = styles->NameIndex();
  // The table is given the index list itself. If the manager made a new list when styles change,
  // the table would be left with the old one.
  table.Attach(nullptr, index);
  table.SetPair(body->GetElementId(), bodyStyle->GetId());
  ASSERT_TRUE(styles->AddTextStyle(MkMake<MkStyleText>(777, MkMake<MkHandle>(std::string_view("another")))));
  EXPECT_EQ(styles->NameIndex(), index);
  EXPECT_TRUE(index->HasNumber(bodyStyle->GetId()));
  // From here on bodyStyle points to a deleted style and must not be used.
  styles->DeleteTextStyle(bodyStyle);
  EXPECT_EQ(styles->NameIndex(), index);
  // Nothing is left for this call to drop, and body must still answer kNoStyle afterwards.
  EXPECT_EQ(table.DropPairsOfDeletedStyles(), 0);
  EXPECT_EQ(table.StyleFor(body->GetElementId()), MkStyleMatchTable::kNoStyle);
}

}  // namespace
