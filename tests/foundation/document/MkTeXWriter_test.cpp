// The TeX output of the document tree over small trees and a map of our own: the main pass's
// prefixes and suffixes by position, groups looked through, skipped children, the wrappers of
// each pass, the maths delimiters, the start and end keys of the named elements, the preamble,
// the line-break mark of table texts, and a sibling pass that would lead back to itself.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/document/MkTeXWriter.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkTeXForms.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"

namespace {

// A TeX map held in plain containers: texts by (table, name, number), the presence tables by
// name, wrapper numbers by (table, name, number), wrapper texts by (table, number).
class MapForms : public MkTeXForms {
 public:
  // Constructing a map makes it the one the writer asks. One built while another is still alive
  // takes over, which the test of the passes uses with a local map for each case.
  MapForms() { Install(this); }
  ~MapForms() override { Remove(this); }

  // The table number must be the one the matching override below looks in: a text set under 502 is
  // found by ChildPrefix only. Setting the same key again replaces the text.
  void Text(int table, const std::string& name, int number, const std::string& text) {
    texts[{table, name, number}] = text;
  }
  void Wrapper(int table, int number, const std::string& text) { wrappers[{table, number}] = text; }
  void Number(int table, const std::string& name, int key, int value) { numbers[{table, name, key}] = value; }

  const std::string* ChildSuffix(std::string_view n, std::int32_t k) override { return Find(501, n, k); }
  const std::string* ChildPrefix(std::string_view n, std::int32_t k) override { return Find(502, n, k); }
  const std::string* MathDelimiter(std::string_view n, std::int32_t k) override { return Find(503, n, k); }
  bool IsContextElement(std::string_view n) override { return context.count(std::string(n)) != 0; }
  bool IsMathElement(std::string_view n) override { return math.count(std::string(n)) != 0; }
  bool IsTriggerElement(std::string_view n) override { return triggers.count(std::string(n)) != 0; }
  bool IsSkippedChild(std::string_view n, std::int32_t k) override {
    return skipped.count({std::string(n), k}) != 0;
  }
  // Wrappers are found in two steps: the element's name and key give a wrapper number here, and
  // that number gives the opening and closing texts. Number(508, "P", -2, 5) therefore needs
  // Wrapper(511, 5, ...) and Wrapper(512, 5, ...) to show anything.
  std::int32_t LeadWrapNumber(std::string_view n, std::int32_t k) override { return Wrap(508, n, k); }
  std::int32_t SiblingWrapNumber(std::string_view n, std::int32_t k) override { return Wrap(509, n, k); }
  std::int32_t TailWrapNumber(std::string_view n, std::int32_t k) override { return Wrap(510, n, k); }
  const std::string* LeadWrapOpen(std::int32_t m) override { return FindWrapper(511, m); }
  const std::string* LeadWrapClose(std::int32_t m) override { return FindWrapper(512, m); }
  const std::string* SiblingWrapOpen(std::int32_t m) override { return FindWrapper(513, m); }
  const std::string* SiblingWrapClose(std::int32_t m) override { return FindWrapper(514, m); }
  const std::string* TailWrapOpen(std::int32_t m) override { return FindWrapper(515, m); }
  const std::string* TailWrapClose(std::int32_t m) override { return FindWrapper(516, m); }
  const std::string* LeadPrefix(std::string_view n, std::int32_t k) override { return Find(517, n, k); }
  const std::string* LeadSuffix(std::string_view n, std::int32_t k) override { return Find(518, n, k); }
  const std::string* SiblingPrefix(std::string_view n, std::int32_t k) override { return Find(519, n, k); }
  const std::string* SiblingSuffix(std::string_view n, std::int32_t k) override { return Find(520, n, k); }
  const std::string* TailPrefix(std::string_view n, std::int32_t k) override { return Find(521, n, k); }
  const std::string* TailSuffix(std::string_view n, std::int32_t k) override { return Find(522, n, k); }
  std::string Preamble() override { return preamble; }
  const std::string* StartText(std::string_view n, std::int32_t k) override { return Find(524, n, k); }
  const std::string* EndText(std::string_view n, std::int32_t k) override { return Find(525, n, k); }

  std::set<std::string> context, math, triggers;
  std::set<std::pair<std::string, int>> skipped;
  std::string preamble;

 private:
  // A null answer means the map has no such text. The pointer leads into the map itself and stays
  // good while other texts are added, since std::map does not move its entries.
  const std::string* Find(int table, std::string_view name, int number) {
    auto found = texts.find({table, std::string(name), number});
    return found == texts.end() ? nullptr : &found->second;
  }
  const std::string* FindWrapper(int table, int number) {
    auto found = wrappers.find({table, number});
    return found == wrappers.end() ? nullptr : &found->second;
  }
  int Wrap(int table, std::string_view name, int key) {
    auto found = numbers.find({table, std::string(name), key});
    // A name and key without an entry must answer kNoWrapper, because 0 could be taken for a
    // wrapper's number.
    return found == numbers.end() ? kNoWrapper : found->second;
  }

  std::map<std::tuple<int, std::string, int>, std::string> texts;
  std::map<std::pair<int, int>, std::string> wrappers;
  std::map<std::tuple<int, std::string, int>, int> numbers;
};

// P holds any of the others; G is an anonymous group of X, Y and T; M holds E; CTX holds PLUS;
// SQR holds T and X. The attributes ID, REFID, TYPE and LAYOUT are implied CDATA.
class MathsModel {
 public:
  static constexpr std::uint16_t kId = 3000, kRefId = 3001, kType = 3002, kLayout = 3003;

  MathsModel() {
    using namespace MkContentType;
    using namespace MkConnector;
    MkElement* x = m.Element("X");
    MkElement* y = m.Element("Y");
    MkElement* t = m.Element("T");
    MkElement* e = m.Element("E");
    MkElement* ea = m.Element("EA");
    MkElement* ref = m.Element("REF");
    MkElement* cite = m.Element("CITEREF");
    MkElement* emph = m.Element("EMPH");
    MkElement* fraction = m.Element("FRACTION");
    MkElement* frag = m.Element("MATHFRAG");
    MkElement* plus = m.Element("PLUS");
    // The group has no name, so a tree spelling writes it as bare braces, as in P({X('1')}
    // {Y('2')}).
    MkElement* group = m.Group(kChoice, {Star(x), Star(y), Star(t)});
    MkElement* maths = m.Element("M", kModelGroup, kChoice, {Star(e)});
    MkElement* ctx = m.Element("CTX", kModelGroup, kChoice, {Star(plus)});
    MkElement* sqr = m.Element("SQR", kModelGroup, kChoice, {Star(t), Star(x)});
    MkElement* p =
        m.Element("P", kModelGroup, kChoice,
                  {Star(group), Star(x), Star(y), Star(t), Star(maths), Star(e), Star(ea), Star(ref),
                   Star(cite), Star(emph), Star(fraction), Star(frag), Star(ctx), Star(sqr), Star(plus)});

    // The set and the list are held as raw pointers while they are filled. MkAdopt then hands each
    // to its owner: the list to the set, the set to the model.
    auto* set = MkMake<MkAttListSet>().release();
    auto* list = MkMake<MkAttList>().release();
    for (auto [index, name] : {std::pair{kId, "ID"}, {kRefId, "REFID"}, {kType, "TYPE"}, {kLayout, "LAYOUT"}})
      list->AddAttribute(new MkAttDefinition(index, new MkHandle(name), MkDeclaredValue::kCData,
                                             MkDefaultKind::kImplied, nullptr));
    // One list serves all five elements. Each must be entered in the list and also flagged as
    // having attributes; elements outside this loop, such as EA and X, have none.
    for (MkElement* element : {ref, cite, emph, e, fraction}) {
      list->AddElement(element);
      element->SetHasAttributes(1);
    }
    set->AddList(MkAdopt(list));
    m.model->SetAttListSet(MkAdopt(set));
    m.Build(p);
  }

  UnitModel m;
};

class TeXWriterTest : public ::testing::Test {
 protected:
  // The TeX of the tree spelled from P down.
  std::string TeX(const char* spelling) {
    return TeX(spelling, [](MkDataDSU*) {});
  }
  // The callback changes the finished tree before any output is made, so attributes set there show
  // in the TeX.
  template <typename Prepare>
  std::string TeX(const char* spelling, Prepare prepare) {
    UnitTree tree(UnitBuilder::Build(model.m.model->GetTreeRoot(), spelling));
    // A spelling the model does not allow gives this text, which no case expects, so it cannot
    // pass for a tree with empty output.
    if (!tree.root) return "(not built)";
    prepare(tree.root);
    return Generated(tree.root, MkOutputCode::kTeX);
  }
  // The unit gets its default attributes first, and the one value is then set over them.
  static void Attribute(MkDataDSU* unit, std::uint16_t index, const char* value) {
    unit->CreateDefaultAttributes();
    BookDocument::SetAttribute(unit, index, value);
  }

  MathsModel model;
  MapForms forms;
};

TEST_F(TeXWriterTest, WithoutAMapOnlyTheTextIsWritten) {
  // The fixture's map is installed but empty, so each lookup comes back without a text or wrapper.
  // The characters &, <, > and $ also pass through as they are, with no escaping.
  EXPECT_EQ(TeX("P('a & b' X('<x>') {Y('y')} '$')"), "a & b<x>y$");
}

TEST_F(TeXWriterTest, TheMainPassWritesAroundEachChildByItsPosition) {
  // The two tables use their keys differently. For prefixes 1 means the first child and 0 a later
  // one; for suffixes 0 means an odd position and 1 an even one. The first child thus gets "[first
  // " and " odd]", the second "[" and " even]".
  forms.Text(502, "P", 1, "[first ");
  forms.Text(502, "P", 0, "[");
  forms.Text(501, "P", 0, " odd]");
  forms.Text(501, "P", 1, " even]");
  struct Case {
    const char* tree;
    const char* tex;
  };
  const Case cases[] = {
      {"P('t1' X('x') 't2' Y('y'))", "t1[first x odd]t2[y even]"},
      // Children inside a group go on counting; texts never count.
      {"P(X('1') {Y('2') 'g' X('3')} T('4'))", "[first 1 odd][2 even]g[3 odd][4 even]"},
      {"P({X('1')} {Y('2')})", "[first 1 odd][2 even]"},
  };
  // In the second case X, the group's Y and X, and then T count as 1, 2, 3 and 4. Had the group
  // started a count of its own, its Y would get "[first ".
  for (const Case& c : cases) EXPECT_EQ(TeX(c.tree), c.tex) << c.tree;
}

TEST_F(TeXWriterTest, SkipsAndWrappersOfEachPass) {
  struct Case {
    const char* what;
    void (*map)(MapForms&);
    const char* tex;
  };
  // A child's key is minus its position, so -2 is Y and -3 the second X. A lead wrapper writes its
  // child before the main pass, "<5" "2" ">5" and then "123"; a tail wrapper writes it after,
  // "123" and then "(6" "3" ")6".
  const Case cases[] = {
      {"skipped",
       [](MapForms& f) {
         f.skipped.insert({"P", -2});
       },
       "13"},
      {"lead wrapper", [](MapForms& f) { f.Number(508, "P", -2, 5); }, "<52>5123"},
      {"skipped and lead-wrapped: once, first",
       [](MapForms& f) {
         // The skip takes Y out of the main pass only. The lead pass still writes it, giving
         // "<52>5" and then "13".
         f.skipped.insert({"P", -2});
         f.Number(508, "P", -2, 5);
       },
       "<52>513"},
      {"tail wrapper", [](MapForms& f) { f.Number(510, "P", -3, 6); }, "123(63)6"},
      {"pass prefixes and suffixes",
       [](MapForms& f) {
         // These texts belong to the pass as a whole and stand once around everything P writes,
         // even though no child has a wrapper here.
         f.Text(517, "P", 0, "LP ");
         f.Text(522, "P", 0, " TS");
       },
       "LP 123 TS"},
  };
  for (const Case& c : cases) {
    // Each case fills a map of its own, so the skips and numbers of one case cannot reach the
    // next. The wrapper texts are the same for all of them and show only where a number leads to
    // them.
    MapForms local;
    local.Wrapper(511, 5, "<5");
    local.Wrapper(512, 5, ">5");
    local.Wrapper(515, 6, "(6");
    local.Wrapper(516, 6, ")6");
    c.map(local);
    EXPECT_EQ(TeX("P(X('1') Y('2') X('3'))"), c.tex) << c.what;
  }
}

TEST_F(TeXWriterTest, MathsElementsGetPassTextsByTheirKeyFlag) {
  // E is in this set and is looked up with key 1, so its two texts stand directly around its own
  // "e". X and Y are not in it, and their texts under key 0 must not appear.
  forms.math = {"M", "E", "EA", "P"};
  forms.Text(518, "E", 1, "/lead E");
  forms.Text(521, "E", 1, "tail E/");
  forms.Text(518, "X", 0, "(never)");
  forms.Text(521, "Y", 0, "(never)");
  EXPECT_EQ(TeX("P(E('e') X('x') Y('y'))"), "/lead Eetail E/xy");
}

TEST_F(TeXWriterTest, TheSecondChildGetsNoTailWrapperBesideATrigger) {
  forms.Wrapper(515, 6, "(");
  forms.Wrapper(516, 6, ")");
  // Key -2 asks for the second child once more after the main pass: "12" and then "(2)".
  forms.Number(510, "P", -2, 6);
  EXPECT_EQ(TeX("P(X('1') Y('2'))"), "12(2)");
  // The map keeps its tail wrapper; only the trigger is new. T stands third, yet its presence
  // among the children is enough to leave the second child unwrapped.
  forms.triggers = {"T"};
  EXPECT_EQ(TeX("P(X('1') Y('2') T('3'))"), "123");
}

TEST_F(TeXWriterTest, ATriggerWritesItsSiblingsRightAfterItsStartText) {
  forms.triggers = {"T"};
  forms.Text(524, "T", 0, "\\t{");
  forms.Text(525, "T", 0, "}");
  forms.Text(519, "P", 0, "S<");
  forms.Text(520, "P", 0, ">S");
  // X and Y, at positions 1 and 3, have sibling wrappers; T at position 2 has none and so is
  // missing from its own sibling pass.
  forms.Number(509, "P", -1, 1);
  forms.Number(509, "P", -3, 1);
  forms.Wrapper(513, 1, "[");
  forms.Wrapper(514, 1, "]");
  // The main pass writes "x", then T's start text, the whole sibling pass "S<[x][y]>S", T's own
  // "t" and its end text, and last "y". X and Y come out twice, once for the trigger and once in
  // their own places.
  EXPECT_EQ(TeX("P(X('x') T('t') Y('y'))"), "x\\t{S<[x][y]>St}y");
  // Groups are looked through for the siblings, but a group is no trigger of its own.
  EXPECT_EQ(TeX("P({X('x') T('t')} Y('y'))"), "x\\t{S<[x][y]>St}y");
}

TEST_F(TeXWriterTest, ASiblingPassThatLeadsBackToItsTriggerEnds) {
  forms.triggers = {"T", "X"};
  forms.Text(519, "P", 0, "<");
  forms.Text(520, "P", 0, ">");
  // Both children are triggers and both have a wrapper, so each can call up the other as well as
  // itself.
  for (int key : {-1, -2}) forms.Number(509, "P", key, 1);
  forms.Wrapper(513, 1, "[");
  forms.Wrapper(514, 1, "]");
  // X's pass writes X again, whose pass writes T, whose pass writes X and T once more; by then
  // every pair is entered, and the main pass's T finds its pass empty.
  EXPECT_EQ(TeX("P(X('x') T('t'))"), "<[<[<[<>x][<>t]>t]>x]>x<>t");
}

TEST_F(TeXWriterTest, MathsDelimitersOnlyWhereMathsStarts) {
  forms.math = {"M", "E", "EA"};
  // Each text names its element and key, so the output itself tells which element put delimiters
  // and which keys it chose.
  for (int n : {1, 2, 3, 4}) {
    forms.Text(503, "M", n, "m" + std::to_string(n));
    forms.Text(503, "E", n, "e" + std::to_string(n));
    forms.Text(503, "EA", n, "a" + std::to_string(n));
  }
  struct Case {
    const char* tree;
    const char* type;
    const char* tex;
  };
  // Key 3 opens and 1 closes by default, while an E whose TYPE is "SetOut" takes 4 and 2. The
  // comparison minds case, so "setout" falls back to 3 and 1. EA takes 4 and 2 without any
  // attribute. In the first case the E inside M adds nothing, as M has already started the maths.
  const Case cases[] = {
      {"P(M(E('x')))", nullptr, "m3xm1"}, {"P(E('x'))", nullptr, "e3xe1"},  {"P(E('x'))", "SetOut", "e4xe2"},
      {"P(E('x'))", "setout", "e3xe1"},   {"P(EA('x'))", nullptr, "a4xa2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TeX(c.tree,
                  [&](MkDataDSU* p) {
                    // The path {1} leads to P's first child, the element under test. Cases without
                    // a type leave its attributes uncreated.
                    if (c.type) Attribute(UnitAt(p, {1}), MathsModel::kType, c.type);
                  }),
              c.tex)
        << c.tree << " " << (c.type ? c.type : "");
  }
  // The top element has the root above it: no delimiters.
  forms.math.insert("P");
  EXPECT_EQ(TeX("P(M(E('x')))"), "x");
}

TEST_F(TeXWriterTest, NamedElementsChooseTheirStartAndEndKeys) {
  // Each start and end text spells its name and key, so a wrong choice of key can be read straight
  // from the output.
  for (const char* name : {"REF", "CITEREF", "EMPH", "FRACTION", "PLUS", "SQR", "MATHFRAG", "X"})
    for (int k : {0, 1, 2, -7777}) {
      forms.Text(524, name, k, std::string("<") + name + std::to_string(k));
      forms.Text(525, name, k, std::to_string(k) + ">");
    }
  // T has no texts of its own here, so it adds only its content and its effect on the element
  // around it.
  forms.triggers = {"T"};
  forms.context = {"CTX"};
  // The preamble ends with the line-break mark, which must come out as "\r\n" in the MATHFRAG
  // case.
  forms.preamble = std::string("\\pre") + char(0xA3);
  struct Case {
    const char* tree;
    std::uint16_t attribute;
    const char* value;
    const char* tex;
  };
  // REF writes its start text 0, the value of ID, start text 1, the content and end text 0:
  // "<REF0" "id7" "<REF1" "r" "0>". Without the attribute only the value is missing. CITEREF does
  // the same with REFID.
  const Case cases[] = {
      {"P(REF('r'))", MathsModel::kId, "id7", "<REF0id7<REF1r0>"},
      {"P(REF('r'))", 0, nullptr, "<REF0<REF1r0>"},
      {"P(CITEREF('c'))", MathsModel::kRefId, "c9", "<CITEREF0c9<CITEREF1c0>"},
      {"P(EMPH('e'))", MathsModel::kType, "2", "<EMPH2e0>"},
      {"P(EMPH('e'))", MathsModel::kType, "bold", "<EMPH-7777e0>"},
      {"P(EMPH('e'))", 0, nullptr, "<EMPH0e0>"},
      {"P(FRACTION('f'))", MathsModel::kLayout, "SCRIPTSTYLE", "<FRACTION1f1>"},
      {"P(FRACTION('f'))", MathsModel::kLayout, "scriptstyle", "<FRACTION0f0>"},
      {"P(CTX(PLUS('+')))", 0, nullptr, "<PLUS1+1>"},
      {"P(PLUS('+'))", 0, nullptr, "<PLUS0+0>"},
      {"P(SQR(T('t')))", 0, nullptr, "<SQR0t1>"},
      {"P(SQR(X('x')))", 0, nullptr, "<SQR0<X0x0>0>"},
      {"P(MATHFRAG('m'))", 0, nullptr, "\\pre\r\nm0>"},
      {"P(X('x'))", 0, nullptr, "<X0x0>"},
  };
  // EMPH takes its start key from TYPE: "2" gives 2, "bold" gives -7777 and a missing value gives
  // 0, while the end key stays 0. FRACTION uses 1 at both ends for "SCRIPTSTYLE" in just that
  // spelling. PLUS uses 1 inside a context element, and SQR changes only its end key when it holds
  // a trigger.
  for (const Case& c : cases) {
    EXPECT_EQ(TeX(c.tree,
                  [&](MkDataDSU* p) {
                    if (c.value) Attribute(UnitAt(p, {1}), c.attribute, c.value);
                  }),
              c.tex)
        << c.tree << " " << (c.value ? c.value : "");
  }
}

TEST_F(TeXWriterTest, TheLineBreakMarkIsABreakInTableTextsOnly) {
  const std::string mark(1, char(0xA3));
  forms.Text(524, "X", 0, "a" + mark + "b");
  // The mark between "a" and "b" comes from the map and becomes "\r\n"; the same byte between "c"
  // and "d" is the document's own text and stays.
  EXPECT_EQ(TeX(("P(X('c" + mark + "d'))").c_str()), "a\r\nbc" + mark + "d");
}

}  // namespace
