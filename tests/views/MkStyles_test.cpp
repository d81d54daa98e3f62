// Styles stored and read back, text styles' kit styles and display variants, table models'
// judgements, table styles' cell layouts, element kinds and rulers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vfont.h"
#include "views/MkCharAttribs.h"
#include "views/MkRuler.h"
#include "views/MkStyle.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"
#include "views/MkVarekEl.h"

namespace {

MkOwner<MkHandle> StylesName(const char* text) { return MkMake<MkHandle>(std::string_view(text)); }

// A memory stream that keeps what is written and reads it back.
class StylesBuffer : public MkStream {
 public:
  StylesBuffer() { Init(); }
  // Writing always appends and leaves the read position alone, so a test can write an object and
  // read it back without rewinding.
  void WriteBytes(const void* buffer, std::int32_t count) override {
    bytes.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
  }
  std::int32_t ReadBytes(void* buffer, std::int32_t count) override {
    // A request past the end is cut to what is left: with 5 bytes unread, asking for 8 copies 5
    // and answers 5, and at the end the answer is 0. This keeps the read position from passing the
    // size.
    std::int32_t n = std::min<std::int32_t>(count, static_cast<std::int32_t>(bytes.size() - at));
    std::copy_n(bytes.data() + at, n, static_cast<char*>(buffer));
    at += static_cast<std::size_t>(n);
    return n;
  }
  std::int64_t GetSize() override { return static_cast<std::int64_t>(bytes.size()); }
  // Only the unread part counts here, while GetSize answers everything written, read or not.
  std::int64_t BytesLeft() override { return static_cast<std::int64_t>(bytes.size() - at); }
  std::string bytes;
  std::size_t at = 0;
};

TEST(MkStyleTest, AStyleReadsBackWithAndWithoutItsAdornmentText) {
  for (const char* adorn : {"", "Note:"}) {
    MkStyle style(2001, StylesName("quote"), MkStyleCode::kKindText);
    style.SetValue(29);
    MkHandle text{std::string_view(adorn)};
    style.SetAdornText(&text);
    StylesBuffer buffer;
    style.Write(buffer);
    MkStyle back;
    back.Init();
    back.Read(buffer);
    EXPECT_EQ(back.NameText(), "quote");
    EXPECT_EQ(back.GetId(), 2001);
    EXPECT_EQ(back.GetKind(), MkStyleCode::kKindText);
    EXPECT_EQ(back.GetValue(), 29);
    EXPECT_EQ(back.AdornText(), adorn);
    // An empty adornment comes back as no handle at all, not as a handle with an empty text.
    EXPECT_EQ(back.GetAdornText() != nullptr, *adorn != 0);
    // The reader must use up exactly what the writer produced. A byte too many or too few would
    // shift every object that follows in the same stream.
    EXPECT_EQ(buffer.at, buffer.bytes.size()) << "a style without adornment writes a 0 flag and no string";
  }
  EXPECT_TRUE(MkBuildsClassId(226));
  EXPECT_FALSE(MkBuildsClassId(230)) << "a text style would read back as no object: it is never built";
  EXPECT_FALSE(MkBuildsClassId(240));
}

TEST(MkStyleTextTest, BuildsItsKitStyleWithTheDefaultFontAndColourOnlyWhenNotBlack) {
  MkStyleText style(2001, StylesName("quote"));
  // Before BuildKitStyle an ordinary style has no font, so callers must allow for null.
  EXPECT_EQ(style.GetFont(), nullptr);
  style.SetBold(true);
  style.BuildKitStyle();
  ASSERT_NE(style.GetKitStyle(), nullptr);
  EXPECT_EQ(style.GetFont()->GetSpec(), "family:helvetica-size:12");
  EXPECT_EQ(*style.GetKitStyle()->FindAttribute(vnameIntern("Bold")), "On");
  EXPECT_EQ(*style.GetKitStyle()->FindAttribute(vnameIntern("Italic")), "Off");
  EXPECT_EQ(style.GetKitStyle()->FindAttribute(vnameIntern("Color")), nullptr) << "black leaves the colour unset";
  // Once the kit style exists, SetColour writes straight into it with no second build. The build
  // skips black, but this path sets it explicitly, so a colour can be changed back.
  style.SetColour(102);
  EXPECT_EQ(*style.GetKitStyle()->FindAttribute(vnameIntern("Color")), vcolor::ToText({65535, 0, 0}));
  style.SetColour(100);
  EXPECT_EQ(*style.GetKitStyle()->FindAttribute(vnameIntern("Color")), vcolor::ToText({0, 0, 0}))
      << "changed back to black after the build sets black";
  // The built-in plain text id has its font from construction, without a call to BuildKitStyle,
  // and at size 9 where quote has 12.
  MkStyleText built(MkStyleCode::kPlainText, StylesName("plaintext"));
  EXPECT_EQ(built.GetFont()->GetSpec(), "family:helvetica-size:9");
}

TEST(MkStyleTextTest, TheDisplayVariantFollowsThePreferenceBits) {
  MkStyleMgr styles;
  styles.Init();
  // DisplayStyle takes its options from the global manager. This one is a local, so the pointer is
  // set back to null before the test ends.
  MkStyleMgr::SetInstance(&styles);
  MkStyleText style(2001, StylesName("quote"));
  style.SetColour(104);
  style.BuildKitStyle();
  // The two bits act separately: 0x20 turns underlining on and 0x40 swaps the style's own colour
  // for the manager's emphasis colour. With 0x60 both apply, and with 0 the style shows its own
  // blue, code 104.
  const struct {
    std::int16_t word;
    const char* underline;
    bool emphasis;
  } cases[] = {{0, "Off", false}, {0x20, "On", false}, {0x40, "Off", true}, {0x60, "On", true}};
  for (const auto& c : cases) {
    styles.SetOptions(c.word);
    // The variant is asked for again after each change of options, since it follows the bits in
    // force at the time of the call.
    const vtextStyle* shown = style.DisplayStyle();
    EXPECT_EQ(*shown->FindAttribute(vnameIntern("Underline")), c.underline) << c.word;
    std::string colour = *shown->FindAttribute(vnameIntern("Color"));
    EXPECT_EQ(colour, c.emphasis ? vcolor::ToText(styles.TextEmphColour()) : vcolor::ToText({0, 0, 65535})) << c.word;
  }
  MkStyleMgr::SetInstance(nullptr);
}

// Accepts looks at both the length and the start of a path. In these cases 302 takes five steps
// beginning 1, 3, so {1, 4, 5, 1, 9} fails on its second step; 303 takes two steps, 304 takes one
// and 301 takes none. Classify answers 201 for an accepted path but also for one it does not
// recognise, so 201 alone does not mean acceptance.
TEST(MkTableModelTest, AcceptsAndClassifiesByModel) {
  MkStyleMgr styles;
  styles.Init();
  styles.StartUp();
  using Path = MkTableModel::Path;
  const struct {
    std::int32_t model;
    Path path;
    bool accepts;
    std::int16_t cell;
  } cases[] = {
      {302, {1, 3}, false, 203},          {302, {1, 3, 4, 2}, false, 202}, {302, {1, 3, 5, 1, 9}, true, 201},
      {302, {1, 3, 3, 2, 1}, true, 201},  {302, {1, 4, 5, 1, 9}, false, 201}, {302, {}, false, 201},
      {303, {1}, false, 202},             {303, {1, 2}, true, 201},        {303, {}, false, 201},
      {304, {}, false, 202},              {304, {7}, true, 201},           {301, {1, 3, 5, 1, 9}, false, 201},
      {301, {}, false, 201},
  };
  for (const auto& c : cases) {
    MkTableModel* model = styles.TableModelById(c.model);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Accepts(c.path), c.accepts) << c.model << " of " << c.path.size();
    EXPECT_EQ(model->Classify(c.path), c.cell) << c.model << " of " << c.path.size();
  }
  EXPECT_EQ(styles.TableModelById(999)->GetId(), 301) << "an unknown model is the text table";
}

TEST(MkStyleTableTest, CellLayoutCombinesTheModelsAnswersWithTheColumns) {
  MkStyleMgr styles;
  styles.Init();
  styles.StartUp();
  MkStyleMgr::SetInstance(&styles);
  MkStyleTable style(2001, StylesName("grid"), MkStyleCode::kKindTable, 303);
  EXPECT_EQ(style.GetColumnCount(), -1) << "not set for a kind other than 103";
  // The count has to be set by hand for this kind; the layouts below would otherwise have no 3 to
  // answer.
  style.SetColumnCount(3);
  const struct {
    std::int16_t model;
    MkTableModel::Path path;
    // The first number is the style's column count when the model accepts the path and 1 when it
    // does not; the second is the model's Classify answer. For 303, {1, 2} is accepted and gives 3
    // and 201, while {1} gives 1 and 202. The unknown model 555 behaves like the text table, 301.
    std::pair<std::int16_t, std::int16_t> layout;
  } cases[] = {{303, {1, 2}, {3, 201}}, {303, {1}, {1, 202}}, {304, {}, {1, 202}}, {304, {2}, {3, 201}},
               {302, {1, 3}, {1, 203}}, {301, {1}, {1, 201}}, {555, {1}, {1, 201}}};
  for (const auto& c : cases) {
    style.SetTableModel(c.model);
    EXPECT_EQ(style.CellLayout(c.path), c.layout) << c.model << " of " << c.path.size();
  }
  // Without a kind and a model the constructor falls back to kind 102 and model 304, with the
  // sizes checked below.
  MkStyleTable plain(777, nullptr);
  EXPECT_EQ(plain.GetKind(), 102);
  EXPECT_EQ(plain.GetRowHeight(), 18);
  EXPECT_EQ(plain.GetColumnWidth(), 90);
  EXPECT_EQ(plain.GetColumnCount(), 2);
  EXPECT_EQ(plain.GetTableModel(), 304);
  StylesBuffer buffer;
  style.Write(buffer);
  MkStyleTable back;
  back.Init();
  back.Read(buffer);
  EXPECT_EQ(back.NameText(), "grid");
  EXPECT_EQ(back.GetColumnCount(), 3);
  // The loop left model 555 on the style. It is stored as it stands, so the fallback to the text
  // table happens on lookup and does not alter the data.
  EXPECT_EQ(back.GetTableModel(), 555);
  MkStyleMgr::SetInstance(nullptr);
}

// A unit asks for its cell at every layout; only where the answer depends on the path is the
// path worked out, so the manager must tell exactly the styles that read it.
TEST(MkStyleTableTest, OnlyATableStyleReadsTheCellPath) {
  MkStyleMgr styles;
  styles.Init();
  styles.StartUp();
  MkStyleMgr::SetInstance(&styles);
  MkStyleTable grid(2001, StylesName("grid"), MkStyleCode::kKindTable, 303);
  grid.SetColumnCount(3);
  MkStyleTable textTable(2003, StylesName("framed"), MkStyleCode::kKindTextTable, 303);
  MkStyleText quote(2002, StylesName("quote"));
  EXPECT_TRUE(styles.ReadsCellPath(&grid));
  // The two paths must give different cells, 3 columns against 1, or the check would not show that
  // the path matters.
  EXPECT_NE(styles.TableCellOfStyle(&grid, {1, 2}), styles.TableCellOfStyle(&grid, {1})) << "the path decides";
  // The casts give the three entries one common type, as the loop's list needs. Null is among them
  // because a unit may have no style, and it must be answered like a style that ignores the path.
  for (MkStyle* other : {static_cast<MkStyle*>(&textTable), static_cast<MkStyle*>(&quote), static_cast<MkStyle*>(nullptr)}) {
    EXPECT_FALSE(styles.ReadsCellPath(other));
    // The same answer with and without a path is what allows a caller to skip working the path out
    // whenever ReadsCellPath says no.
    EXPECT_EQ(styles.TableCellOfStyle(other, {1, 2}), styles.TableCellOfStyle(other, {})) << "no path read";
  }
  MkStyleMgr::SetInstance(nullptr);
}

TEST(MkVarekElTest, StoresItsFieldsAndTheDefaultStyle) {
  MkVarekEl kind(101, StylesName("mixed"), 101);
  EXPECT_EQ(kind.GetValue(), 11);
  // A value other than the default 11 is written, so the read-back shows that the field itself was
  // stored.
  kind.SetValue(2004);
  StylesBuffer buffer;
  kind.Write(buffer);
  MkVarekEl back;
  back.Init();
  back.Read(buffer);
  ASSERT_NE(back.GetName(), nullptr);
  EXPECT_EQ(*back.GetName()->GetText(), "mixed");
  EXPECT_EQ(back.GetId(), 101);
  EXPECT_EQ(back.GetKind(), 101);
  EXPECT_EQ(back.GetValue(), 2004);
}

TEST(MkRulerTest, AnswersItsJustificationAndWidth) {
  const struct {
    std::int32_t justification, width, answered;
    const char* text;
  } cases[] = {{0, 200, 0, "Left"}, {1, 200, 1, "Right"}, {2, 8, 2, "Center"}, {3, 600, 3, "Full"}, {777, 50, 0, "Left"}};
  // An unknown justification, 777, becomes left at construction. Matches applies the same rule to
  // its argument, so asking again with 777 finds this ruler and no second one is made.
  for (const auto& c : cases) {
    MkRuler ruler(c.justification, c.width);
    EXPECT_EQ(ruler.GetJustification(), c.answered) << c.justification;
    EXPECT_EQ(ruler.GetWrapWidth(), c.width);
    EXPECT_EQ(*ruler.FindAttribute(vnameIntern("Justification")), c.text);
    EXPECT_TRUE(ruler.Matches(c.justification, c.width));
    // Picks a justification that surely differs from the ruler's: 1 for a left ruler and 0 for the
    // rest.
    EXPECT_FALSE(ruler.Matches(c.answered == 0 ? 1 : 0, c.width));
    EXPECT_FALSE(ruler.Matches(c.justification, c.width + 1));
  }
  MkRuler made;
  made.Init();
  EXPECT_EQ(made.GetJustification(), 0);
  EXPECT_EQ(*made.FindAttribute(vnameIntern("Wrap")), "On");
  // A text the ruler does not know is read back as 777. This is the reverse of construction, where
  // 777 turns into left.
  made.SetAttribute(vnameIntern("Justification"), "Sideways");
  EXPECT_EQ(made.GetJustification(), 777);
}

}  // namespace

namespace {

// A 281 acts as "not set" and lets the next code decide. With all four at 281 the flag decides: 0
// gives 278 and 1 gives 277. A second code of -2 is answered as it is, while -1 counts as ordinary
// and gives 278.
TEST(MkCharAttribsTest, ResolvesAsATable) {
  const struct {
    std::int16_t second, third, fourth, fifth;
    std::int32_t flag;
    std::int16_t withOne, withZero;
  } cases[] = {
      {5, 281, 281, 281, 0, 278, 278},  {5, 281, 281, 281, 1, 277, 277},   {-2, 281, 281, 281, 0, -2, -2},
      {-1, 281, 281, 281, 0, 278, 278}, {5, 281, 281, 263, 0, 263, 263},   {5, 270, 281, 263, 0, 263, 270},
      {5, 270, 271, 263, 0, 263, 271},  {5, 281, 271, 267, 0, 271, 271},   {5, 281, 281, 267, 0, 267, 267},
      {5, 281, 281, 265, 1, 265, 277},
  };
  for (const auto& c : cases) {
    MkCharAttribs attribs(5);
    attribs.SetSecondCode(c.second);
    attribs.SetThirdCode(c.third);
    attribs.SetFourthCode(c.fourth);
    attribs.SetFifthCode(c.fifth);
    attribs.SetFlag(c.flag);
    // Resolve(1) puts a fifth code of 263 or 265 before the others. Resolve(0) lets the fourth and
    // third go first: with 270, 271 and 263 the answers are 263 and 271. A fifth code of 267 has
    // no such priority, so a fourth code of 271 beats it either way.
    EXPECT_EQ(attribs.Resolve(1), c.withOne) << c.second << " " << c.third << " " << c.fourth << " " << c.fifth;
    EXPECT_EQ(attribs.Resolve(0), c.withZero) << c.second << " " << c.third << " " << c.fourth << " " << c.fifth;
  }
  MkCharAttribs fresh(5);
  EXPECT_EQ(fresh.CodeFor(0), 5);
  EXPECT_FALSE(fresh.ResolvesTo263Or265Or266());
  EXPECT_TRUE(fresh.ResolvesToOrdinary());
  // From here each call replaces the fifth code set before it, so the checks depend on their
  // order.
  fresh.SetFifthCode(262);
  EXPECT_TRUE(fresh.IsCode262());
  fresh.SetFifthCode(266);
  EXPECT_TRUE(fresh.ResolvesTo263Or265Or266());
  fresh.SetFlag(1);
  // Setting 281 takes the fifth code out of play again, which leaves the flag of 1 to decide and
  // gives 277.
  fresh.SetFifthCode(281);
  EXPECT_FALSE(fresh.ResolvesToOrdinary()) << "277";
  // Clone answers a plain pointer of a base type, so it is cast and adopted at once to have an
  // owner. The copy must carry the flag, or it would resolve to 278 instead of 277.
  auto copy = MkAdopt(static_cast<MkCharAttribs*>(fresh.Clone()));
  EXPECT_EQ(copy->GetFlag(), 1);
  EXPECT_EQ(copy->Resolve(1), 277);
}

}  // namespace
