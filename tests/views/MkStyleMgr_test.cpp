// The style manager: the colour code of a content type, start-up with and without a style list,
// adding, replacing and deleting styles, element kinds falling back, and the fixed tables.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vfs.h"
#include "kit/core/vresource.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vfont.h"
#include "views/MkAdornMarker.h"
#include "views/MkRuler.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"
#include "views/MkVarekEl.h"

// Codes 1 to 10 each have a colour and everything else answers 9999. The last case guards the
// width of the check: 0x10001 has 1 in its low 16 bits, so narrowing the code before the range
// check would answer 102 for it instead of 9999.
TEST(MkStyleMgrTest, ColourCodeForIndex) {
  struct Case {
    std::int32_t code;
    std::int16_t colour;
  };
  const Case cases[] = {{1, 102}, {2, 103}, {3, 104}, {4, 100}, {5, 101}, {6, 102}, {7, 105},
                        {8, 102}, {9, 105}, {10, 100}, {0, 9999}, {11, 9999}, {777, 9999},
                        {-1, 9999}, {0x10001, 9999}};
  for (const Case& c : cases) EXPECT_EQ(MkStyleMgr::ColourCodeForIndex(c.code), c.colour) << c.code;
}

// Installed() answers even with no manager: options are then 0, but the content type colours still
// come from the fixed table, so code 3 is 104 before, during and after the manager's life.
TEST(MkStyleMgrTest, TheGlobalManagerAnswersTheModelsStyleQueriesUntilItGoes) {
  EXPECT_EQ(MkStyleQueries::Installed().GetOptions(), 0);
  auto* styles = new MkStyleMgr();
  styles->Init();
  styles->SetOptions(MkStyleMgr::kOptionIndentTags);
  MkStyleMgr::SetInstance(styles);
  // The addresses are compared to show that the queries reach the manager itself, so an option
  // changed on it later is seen at once.
  EXPECT_EQ(&MkStyleQueries::Installed(), styles);
  EXPECT_EQ(MkStyleQueries::Installed().GetOptions(), MkStyleMgr::kOptionIndentTags);
  EXPECT_EQ(MkStyleQueries::Installed().ContentTypeColour(3), 104);
  // The destructor has to take the manager out of both places, Instance() and the installed
  // queries. If it did not, the next three lines would reach a deleted object.
  delete styles;
  EXPECT_EQ(MkStyleMgr::Instance(), nullptr);
  EXPECT_EQ(MkStyleQueries::Installed().GetOptions(), 0);
  EXPECT_EQ(MkStyleQueries::Installed().ContentTypeColour(3), 104);
}

namespace {

// Process id and counter together give each call its own directory, so test programs running side
// by side do not share a style list. The directory is made but the file is not, which lets a test
// start with no list at all.
std::string StyleMgrTempPath() {
  static std::atomic<int> counter{0};
  auto directory = std::filesystem::temp_directory_path() /
                   ("varek-stylemgr-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(directory);
  return (directory / "VkStyles.txt").string();
}

class StyleMgrTest : public ::testing::Test {
 protected:
  // m_scope is built from script, so script must stay declared before it. m_previous takes the
  // current resource before the body replaces it, and the destructor puts it back.
  StyleMgrTest() : m_previous(vresource::Current()), m_scope(script) {
    vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
    path = StyleMgrTempPath();
  }
  ~StyleMgrTest() override {
    // The manager goes first, while the program's resource and the scripted interaction it was
    // started with are still in place. Only then are the directory removed and the earlier
    // resource restored.
    styles.reset();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    vresource::SetCurrent(m_previous);
  }
  // A null list writes no file, whereas an empty string would leave an empty one. The path must be
  // set before StartUp, which takes in the listed styles.
  void Start(const char* list) {
    // Binary mode keeps the \r\n line ends exactly as the test spells them on every platform.
    if (list) std::ofstream(path, std::ios::binary) << list;
    styles = MkMake<MkStyleMgr>(std::int16_t{23});
    styles->SetStyleListPath(path);
    MkStyleMgr::SetInstance(styles.get());
    styles->StartUp();
  }
  // Positions in an MkIList run from 1 up to and including Count(), so an empty list gives an
  // empty vector.
  std::vector<std::string> Names(MkIList* list) {
    std::vector<std::string> names;
    for (std::int32_t p = 1; p <= list->Count(); ++p) names.push_back(*list->NameAt(p));
    return names;
  }
  static std::string Text(std::int32_t entry) { return MkResourceLookup::String(MkStyleCode::kEditList, entry); }
  // The style is made with kNoId; the manager gives it a real id when it is added, 2000 for the
  // first one after a plain start.
  MkOwner<MkStyleText> NewText(const char* name) {
    return MkMake<MkStyleText>(MkStyleCode::kNoId, MkMake<MkHandle>(std::string_view(name)));
  }

  vresource m_previous;
  vscriptedInteraction script;
  vscriptedInteraction::Scope m_scope;
  std::string path;
  MkOwner<MkStyleMgr> styles;
};

TEST_F(StyleMgrTest, StartsWithTheBuiltInsAloneWithoutAStyleList) {
  Start(nullptr);
  EXPECT_EQ(Names(styles->TextStyles()), (std::vector<std::string>{"bigletters", "highlights", "plaintext"}));
  EXPECT_EQ(Names(styles->TableStyles()), (std::vector<std::string>{"CALS4", "ColsTable", "RowsTable", "TextTable"}));
  EXPECT_EQ(styles->TableModels()->Count(), 4);
  EXPECT_EQ(Names(styles->ElementKinds()),
            (std::vector<std::string>{"empty", "mixed", "structure", "text1", "text2", "text3"}));
  // The name index covers text and table styles together: 3 + 4 = 7. Element kinds and table
  // models are not counted in it.
  EXPECT_EQ(styles->NameIndex()->Count(), 7);
  // Each call uses up an id, so two calls in a row answer 2000 and 2001.
  EXPECT_EQ(styles->NextStyleId(), 2000);
  EXPECT_EQ(styles->NextStyleId(), 2001);
  EXPECT_EQ(styles->StyleById(20)->GetKind(), 103);
  auto* cals = static_cast<MkStyleTable*>(styles->StyleById(23));
  EXPECT_EQ(cals->GetColumnCount(), 4);
  EXPECT_EQ(cals->GetRowHeight(), 20);
  EXPECT_EQ(cals->GetColumnWidth(), 200);
  EXPECT_EQ(cals->GetTableModel(), 302);
  EXPECT_EQ(*styles->TableModelById(302)->GetName()->GetText(), Text(33));
  EXPECT_EQ(styles->ElementKindById(100)->GetKind(), 102);
  EXPECT_EQ(styles->ElementKindById(101)->GetValue(), 11);
  // Saving answers true although there is no file to save to, so a caller cannot take the result
  // as proof that a list exists.
  EXPECT_TRUE(styles->SaveStyleList());
  EXPECT_FALSE(std::filesystem::exists(path)) << "the style list is never created";
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(StyleMgrTest, StartsWithTheUsersStylesAndIdsPastThem) {
  // A record opens with 100 for a text style or 120 for a table style, carries its id under 102
  // and its name under 101, and the list closes with 9999. Of the four text records only the first
  // is kept; the others clash by name or by id and are dropped without stopping the read.
  Start("100,+++\r\n102,2005\r\n101,quote\r\n"
        "100,+++\r\n102,2006\r\n101,plaintext\r\n"   // a built-in's name
        "100,+++\r\n102,1500\r\n101,low\r\n"         // a built-in id
        "100,+++\r\n102,2005\r\n101,again\r\n"       // an id in use
        "120,+++\r\n102,2010\r\n101,grid\r\n124,303\r\n9999,+++\r\n");
  EXPECT_EQ(Names(styles->TextStyles()), (std::vector<std::string>{"bigletters", "highlights", "plaintext", "quote"}));
  // Position 3 is plaintext in name order. Had the listed record replaced the built-in, the number
  // here would be 2006.
  EXPECT_EQ(styles->TextStyles()->NumberAt(3), 12) << "the built-in plaintext stays";
  EXPECT_EQ(Names(styles->TableStyles()).size(), 5u);
  // One past the highest id kept, 2010, so new styles cannot collide with the user's. The index
  // likewise grows from 7 to 9, by quote and grid.
  EXPECT_EQ(styles->PeekNextStyleId(), 2011);
  EXPECT_EQ(styles->NameIndex()->Count(), 9);
  EXPECT_EQ(styles->StyleById(2010)->GetKind(), 102);
}

TEST_F(StyleMgrTest, AddingRefusesBuiltInNamesAndAsksBeforeReplacing) {
  Start(nullptr);
  // Expected messages and answers are queued before the call that uses them; Verify() at the end
  // of the test reports on the whole script.
  script.ExpectMessage(Text(8));
  EXPECT_EQ(styles->AddTextStyle(NewText("highlights")), nullptr);
  MkStyleText* added = styles->AddTextStyle(NewText("quote"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetId(), 2000);
  EXPECT_EQ(styles->NameIndex()->Count(), 8);
  // The refusal has to come first, because both passes work on the same style. After false it
  // still has value 0 and no bold; after true it has taken over 57 and bold. A replacement copies
  // into the existing object, so the pointer in added and the id 2000 stay good.
  for (bool answer : {false, true}) {
    auto again = NewText("quote");
    again->SetValue(57);
    again->SetBold(true);
    script.ExpectYesNo("quote" + Text(21), answer);
    MkStyleText* result = styles->AddTextStyle(std::move(again));
    EXPECT_EQ(result, answer ? added : nullptr);
    EXPECT_EQ(added->GetValue(), answer ? 57 : 0);
    EXPECT_EQ(added->GetBold(), answer);
    EXPECT_EQ(added->GetId(), 2000) << "a replaced style keeps its id";
  }
  EXPECT_EQ(styles->TextStyles()->Count(), 4);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(StyleMgrTest, DeletingRefusesBuiltInsAndElementKindsFallBackToStyle11) {
  Start(nullptr);
  MkStyleText* quote = styles->AddTextStyle(NewText("quote"));
  ASSERT_NE(quote, nullptr);
  // Element kind 102 now depends on style 2000, which sets up the fallback checked after the
  // deletion.
  styles->ElementKindById(102)->SetValue(quote->GetId());
  script.ExpectMessage(Text(8));
  // A built-in and a null style both answer 0, and the two calls together give one message and one
  // beep.
  EXPECT_EQ(styles->DeleteTextStyle(styles->HighlightStyle()), 0);
  EXPECT_EQ(styles->DeleteTextStyle(nullptr), 0);
  EXPECT_EQ(script.Beeps(), 1);
  EXPECT_EQ(styles->CheckElementKindStyles(), 1);
  EXPECT_EQ(styles->DeleteTextStyle(quote), 1);
  EXPECT_EQ(styles->StyleById(2000), nullptr);
  // This reads through the pointer after the deletion, which works only because the manager keeps
  // the object when it takes it out of its lists and index.
  EXPECT_EQ(quote->NameText(), "quote") << "a deleted style stays alive for whoever points at it";
  EXPECT_EQ(styles->NameIndex()->Count(), 7);
  // The check repairs as it goes: it answers 0 when it finds a kind whose style is gone, sets that
  // kind to style 11 and leaves it as the current kind. The next call finds nothing to mend and
  // answers 1.
  EXPECT_EQ(styles->CheckElementKindStyles(), 0);
  EXPECT_EQ(styles->ElementKindById(102)->GetValue(), 11);
  EXPECT_EQ(styles->CurrentElementKindId(), 102);
  EXPECT_EQ(styles->CheckElementKindStyles(), 1);
  auto* table = styles->AddTableStyle(MkMake<MkStyleTable>(777, MkMake<MkHandle>(std::string_view("grid")), 102, 303));
  ASSERT_NE(table, nullptr);
  // The id given at construction, 777, is replaced on adding. It becomes 2001 and not 2000, since
  // the id of the deleted quote is not handed out again.
  EXPECT_EQ(table->GetId(), 2001);
  EXPECT_EQ(styles->DeleteTableStyle(table), 1);
  script.ExpectMessage(Text(8));
  EXPECT_EQ(styles->DeleteTableStyle(styles->FirstTableStyle()), 0);
  EXPECT_EQ(script.Verify(), "");
}

TEST_F(StyleMgrTest, HandsOutNewCopiesOfTheMarkerAndStyleSamples) {
  Start(nullptr);
  MkOwner<MkAdornMarker> marker = styles->NewMarkerSample();
  MkOwner<MkAdornMarker> again = styles->NewMarkerSample();
  ASSERT_TRUE(marker && again);
  EXPECT_NE(marker.get(), again.get());
  for (MkAdornMarker* sample : {marker.get(), again.get()}) {
    EXPECT_FALSE(sample->CanFocus());
    EXPECT_FALSE(sample->AcceptsTyping());
    EXPECT_FALSE(sample->HasBorder());
    EXPECT_EQ(sample->GetForeground(), std::optional<vcolorSpec>(styles->TextEmphColour()));
    EXPECT_EQ(sample->GetBackground(), std::optional<vcolorSpec>(styles->BackColour()));
  }
  MkOwner<MkStyleAdorn> adorn = styles->NewStyleAdornSample();
  MkOwner<MkStyleAdorn> adornAgain = styles->NewStyleAdornSample();
  ASSERT_TRUE(adorn && adornAgain);
  EXPECT_NE(adorn.get(), adornAgain.get());
  EXPECT_FALSE(adorn->HasBorder());
  EXPECT_EQ(adorn->GetClassInfo(), MkStyleAdorn::ClassRecord());
}

TEST_F(StyleMgrTest, LooksUpStylesKindsAndSharesRulers) {
  Start(nullptr);
  auto same = MkMake<MkStyleTable>(777, MkMake<MkHandle>(std::string_view("odd")), 102, 304);
  MkStyleTable* table = same.get();
  // The number passed here, 11, is what the list files the style under, not the style's own 777.
  // It deliberately equals the id of the highlight style, so the next line shows which list is
  // searched first.
  ASSERT_TRUE(MkStyleMgr::InsertByName(styles->TableStyles(), std::make_unique<std::string>("odd"), 11, same.release()));
  EXPECT_EQ(styles->StyleById(11), styles->HighlightStyle()) << "a text style before a table style";
  EXPECT_EQ(styles->StyleListForKind(103), styles->TableStyles());
  EXPECT_EQ(styles->StyleListForKind(101), styles->TextStyles());
  EXPECT_NE(table, nullptr);
  MkOwner<MkIList> structural = styles->ElementKindsOfKind(102);
  ASSERT_TRUE(structural);
  EXPECT_EQ(Names(structural.get()), (std::vector<std::string>{"empty", "structure"}));
  // A kind with no members gives a null owner, not an empty list, so callers must test it before
  // use.
  EXPECT_FALSE(styles->ElementKindsOfKind(103));
  MkRuler* left = styles->RulerFor(0, 200);
  EXPECT_EQ(styles->RulerFor(0, 200), left);
  EXPECT_EQ(styles->RulerFor(9, 200), left) << "a justification it does not know is left";
  EXPECT_NE(styles->RulerFor(1, 200), left);
  EXPECT_NE(styles->RulerFor(0, 201), left);
  // Five requests made three rulers: (0, 200), (1, 200) and (0, 201). The repeat and the unknown
  // justification 9 both shared the first.
  EXPECT_EQ(styles->RulerCount(), 3);
  EXPECT_EQ(styles->RulerFor(3, 40)->GetJustification(), 3);
}

// Content types outside 1 to 10 answer 9999, the same answers as ColourCodeForIndex. Colour codes
// without an entry, such as 108 and 0, fall back to black, so black alone does not show that a
// code was known.
TEST(MkStyleMgrTables, ElementKindsAndColoursByCode) {
  const std::pair<std::int32_t, std::int16_t> kinds[] = {{1, 102}, {2, 103}, {3, 104}, {4, 100}, {5, 101}, {6, 102},
                                                         {7, 105}, {8, 102}, {9, 105}, {10, 100}, {0, 9999}, {11, 9999}};
  for (const auto& [type, kind] : kinds) EXPECT_EQ(MkStyleMgr::ElementKindForContentType(type), kind) << type;
  const std::pair<std::int32_t, vcolorSpec> colours[] = {
      {100, {0, 0, 0}},         {101, {65535, 65535, 65535}}, {102, {65535, 0, 0}}, {103, {0, 65535, 0}},
      {104, {0, 0, 65535}},     {105, {0, 65535, 65535}},     {106, {65535, 0, 65535}}, {107, {65535, 65535, 0}},
      {108, {0, 0, 0}},         {0, {0, 0, 0}}};
  for (const auto& [code, spec] : colours) EXPECT_EQ(MkStyleMgr::ColourSpecForCode(code), spec) << code;
  EXPECT_EQ(MkStyleMgr::DefaultFont()->GetSpec(), "family:helvetica-size:12");
  EXPECT_EQ(MkStyleMgr::ClumpFont()->GetSize(), 9);
}

}  // namespace
