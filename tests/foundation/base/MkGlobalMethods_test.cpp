// The global helpers: notices and questions, conversions, keys, lists and paths.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkData.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"

namespace {

// Reads the list through its own accessors, which count from 1, so the loop runs up to and
// including Count(). A null list gives an empty vector, the same as an empty list; a test that
// must tell the two apart has to check the pointer first.
std::vector<std::int32_t> Numbers(MkIList* list) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; list && i <= list->Count(); ++i) out.push_back(list->NumberAt(i));
  return out;
}

// The caller owns the list that comes back. Init() runs before the first append.
MkIList* ListOf(std::initializer_list<std::int32_t> numbers) {
  auto* list = new MkIList();
  list->Init();
  for (std::int32_t n : numbers) list->AppendNumber(n);
  return list;
}

// A resource tree the messages take their texts from.
class MkResourceMessageTest : public ::testing::Test {
 protected:
  MkResourceMessageTest() : m_tree(kTestResources), m_scope(m_script) {}

  ScopedResourceTree m_tree;
  vscriptedInteraction m_script;
  // Declared last because it is built from m_script and members are constructed in declaration
  // order. On the way out the scope ends first, while the script and the resource tree still
  // exist.
  vscriptedInteraction::Scope m_scope;
};

}  // namespace

TEST(MkGlobalMethodsMessages, NoticeAndQuestionsAreTitledVAREKAndAnswerOneOrZero) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // The two calls with the same question get different answers, so the order of the expectations
  // has to match the order of the calls below.
  script.ExpectMessage("disk full");
  script.ExpectYesNo("Replace?", true);
  script.ExpectYesNo("Replace?", false);
  script.ExpectOkCancel("Go on?", true);
  script.ExpectOkCancel("Go on?", false);

  MkShowMessage("disk full");
  EXPECT_EQ(MkAskUserA("Replace?"), 1);
  EXPECT_EQ(MkAskUserA("Replace?"), 0);
  EXPECT_EQ(MkAskUserB("Go on?"), 1);
  EXPECT_EQ(MkAskUserB("Go on?"), 0);
  MkBeep();

  EXPECT_EQ(script.Verify(), "");
  // One notice and four questions make five entries. The beep is counted apart, through Beeps(),
  // and adds no entry. Index 1 is therefore the first yes/no question and index 3 the first
  // OK/cancel one.
  ASSERT_EQ(script.Log().size(), 5u);
  for (const auto& entry : script.Log()) EXPECT_EQ(entry.title, "VAREK");
  EXPECT_EQ(script.Log()[1].kind, vscriptedInteraction::Kind::YesNo);
  EXPECT_EQ(script.Log()[3].kind, vscriptedInteraction::Kind::OkCancel);
  EXPECT_EQ(script.Beeps(), 1);
}

TEST_F(MkResourceMessageTest, ResourceMessagesShowTheEntryOfTheList) {
  m_script.ExpectMessage("General one");
  m_script.ExpectYesNo("Save the changes?", true);
  m_script.ExpectOkCancel("Really quit?", false);

  MkShowResourceMessage(1099, 1);
  EXPECT_EQ(MkAskResourceA(1099, 2), 1);
  EXPECT_EQ(MkAskResourceB(1099, 3), 0);

  EXPECT_EQ(m_script.Verify(), "");
  // Messages() holds the notice alone although three dialogs were shown; the texts of the
  // questions are read from Log().
  EXPECT_EQ(m_script.Messages(), std::vector<std::string>{"General one"});
  EXPECT_EQ(m_script.Log()[1].text, "Save the changes?");
}

TEST_F(MkResourceMessageTest, AMissingEntryShowsAnEmptyNoticeAndRaisesNothing) {
  // No text is named here, so the empty text is checked through Messages() after the call.
  m_script.ExpectMessage();
  EXPECT_NO_THROW(MkShowResourceMessage(1099, 40));
  EXPECT_EQ(m_script.Verify(), "");
  EXPECT_EQ(m_script.Messages(), std::vector<std::string>{""});
}

TEST(MkGlobalMethodsNumbers, StringToIntTable) {
  struct Case {
    std::string text;
    std::int32_t expected;
  };
  // -7777 is the answer for a refused text. The whole text has to be a decimal number: a sign may
  // lead, but a leading space, a fraction or trailing letters refuse it. INT32_MAX and INT32_MIN
  // still pass, and one above the maximum is refused. The case with the zero byte gives its
  // length, 6, because a plain literal would end at that byte.
  const Case cases[] = {
      {"12", 12},
      {"abc", -7777},
      {"-12", -12},
      {"+7", 7},
      {"0", 0},
      {"", -7777},
      {"1.5", -7777},
      {"12abc", -7777},
      {" 12", -7777},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", -7777},
      {"99999999999", -7777},
      {"1F", -7777},
      {std::string("12\0xyz", 6), 12},  // the parse stops at the zero byte
  };
  for (const Case& c : cases) EXPECT_EQ(MkStringToInt(c.text), c.expected) << '"' << c.text << '"';
}

// The digits are read as hexadecimal: "1F" is 1*16 + 15 = 31, and "-10" is -16. The log is checked
// while still empty, before any expectation is set, to show that a good parse is silent. A refusal
// answers -7777 and shows one notice, with the same wording for nine digits that overflow as for
// "xyz", which is no number at all.
TEST(MkGlobalMethodsNumbers, CheckedHexParseTellsTheUserOnlyWhenItRefuses) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  EXPECT_EQ(MkStringToNumberChecked("1F"), 31);
  EXPECT_EQ(MkStringToNumberChecked("ff"), 255);
  EXPECT_EQ(MkStringToNumberChecked("-10"), -16);
  EXPECT_TRUE(script.Log().empty());

  script.ExpectMessage("Number Too large to translate");
  script.ExpectMessage("Number Too large to translate");
  EXPECT_EQ(MkStringToNumberChecked("1FFFFFFFF"), -7777);
  EXPECT_EQ(MkStringToNumberChecked("xyz"), -7777);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(script.Log()[0].title, "VAREK");
}

TEST(MkGlobalMethodsNumbers, MillimetresAndPoints) {
  struct Case {
    std::int16_t n;
    std::int32_t points;  // MkMillimetresToPoints (n)
    std::int32_t mm;      // MkPointsToMillimetres (n)
  };
  // The points column fits n*72/25.4 cut toward zero, plus one if there was a fraction: 10 gives
  // 28.35, so 29; -10 gives -28.35, cut to -28, so -27; 254 is exactly 720 and stays. The
  // millimetres column is n*25.4/72 simply cut toward zero: 254 gives 89.6, so 89. The ends of the
  // 16-bit range show that points need a wider result.
  const Case cases[] = {
      {10, 29, 3},     {0, 0, 0},         {254, 720, 89},      {720, 2041, 254},
      {1, 3, 0},       {-10, -27, -3},    {-720, -2039, -254}, {32767, 92883, 11559},
      {-32768, -92884, -11559},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MkMillimetresToPoints(c.n), c.points) << c.n;
    EXPECT_EQ(MkPointsToMillimetres(c.n), c.mm) << c.n;
  }
}

TEST(MkGlobalMethodsNumbers, FlagCodes) {
  // The flag is matched as a whole value, not bit by bit: 3 gives 777 although 1 and 2 each have a
  // code. 777 is the answer for values without a code, 0 and -1 included. The codes do not follow
  // the order of the flags throughout: 512 gives 330 and 513 gives 329.
  const std::pair<std::int16_t, std::int32_t> cases[] = {
      {1, 320},   {2, 321},   {4, 322},    {8, 323},   {16, 324},  {32, 325},  {64, 326},
      {128, 327}, {256, 328}, {512, 330},  {513, 329}, {1045, 335}, {3, 777},  {-1, 777},
      {0, 777},   {1024, 777}, {514, 777},
  };
  for (auto [flag, code] : cases) EXPECT_EQ(MkFlagToCode(flag), code) << flag;
}

TEST(MkGlobalMethodsKeys, OnlyShiftControlAltAndSuperAreModifiers) {
  // The key is recognised by its upper 16 bits, and the lower 16 are ignored, so 0xFCE4FFFF counts
  // while 0x0000FCE1 does not. The accepted values form two runs, FCE1 to FCE4 and FCE9 to FCEC,
  // with the refused ones between them.
  const std::pair<std::uint32_t, std::int32_t> cases[] = {
      {0xFCE10000u, 1}, {0xFCE20000u, 1}, {0xFCE30005u, 1}, {0xFCE4FFFFu, 1},
      {0xFCE90000u, 1}, {0xFCEA0000u, 1}, {0xFCEB0000u, 1}, {0xFCEC0000u, 1},
      {0xFCE50000u, 0},  // Caps Lock
      {0xFCE60000u, 0},  // Shift Lock
      {0xFCE70000u, 0}, {0xFCE80000u, 0},  // Meta
      {0xFCED0000u, 0}, {0x0000FCE1u, 0}, {'a', 0}, {0xFC0D0000u, 0},
  };
  for (auto [key, expected] : cases)
    EXPECT_EQ(MkIsModifierKey(static_cast<std::int32_t>(key)), expected) << std::hex << key;
}

TEST(MkGlobalMethodsLists, CommonPrefix) {
  struct Case {
    std::initializer_list<std::int32_t> a, b;
    std::vector<std::int32_t> expected;
  };
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 4, 5}, {1, 2}},
      {{2}, {1}, {}},
      {{}, {1, 2}, {}},
      {{4, 5}, {4, 5}, {4, 5}},
      {{1, 2, 3}, {1, 2}, {1, 2}},
      {{7, 1}, {8, 1}, {}},  // stops at the first difference
  };
  for (const Case& c : cases) {
    MkIList* a = ListOf(c.a);
    MkIList* b = ListOf(c.b);
    // The result is a list of its own, released by the owner, while a and b remain the test's to
    // delete.
    MkOwner<MkIList> common = MkCommonPrefix(a, b);
    EXPECT_EQ(Numbers(common.get()), c.expected);
    EXPECT_EQ(Numbers(a), std::vector<std::int32_t>(c.a)) << "the arguments stay as they were";
    delete a;
    delete b;
  }
  MkOwner<MkIList> none = MkCommonPrefix(nullptr, nullptr);
  // Two null arguments still give a list. The pointer is checked here because Numbers() would read
  // null as an empty list.
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Count(), 0);
}

namespace {

// root -> (a, b); b -> (b1, b2); b1 -> (b11)
class MkRelativePathTest : public ::testing::Test {
 protected:
  // The order of creation fixes the positions the tests expect: a is child 1 of root and b child
  // 2, b1 is child 1 of b and b2 child 2. The last node has no name because it is only a sibling
  // for otherChild; it goes when the tree of other is deleted.
  MkRelativePathTest() {
    root = Node(nullptr);
    a = Node(root);
    b = Node(root);
    b1 = Node(b);
    b2 = Node(b);
    b11 = Node(b1);
    other = Node(nullptr);
    otherChild = Node(other);
    Node(other);
  }
  ~MkRelativePathTest() override {
    root->DeleteTree(0);
    other->DeleteTree(0);
  }
  // Passing the parent to the constructor is followed by AppendChild, which places the node after
  // the children already there. A null parent makes a root, which the fixture has to delete
  // itself.
  static MkData* Node(MkData* parent) {
    auto* node = new MkData(parent, nullptr);
    if (parent) parent->AppendChild(node);
    return node;
  }
  static MkOwner<MkIList> Path(MkData* ancestor, MkData* node) {
    return MkRelativePath(ancestor, node);
  }

  MkData *root, *a, *b, *b1, *b2, *b11, *other, *otherChild;
};

}  // namespace

// The path lists the child position, counted from 1, at each step down. From root to b1 that is
// {2, 1}: b is the second child of root, b1 the first of b. A node's path to itself is an empty
// list, not null, since null means that there is no way down.
TEST_F(MkRelativePathTest, PositionsDownFromTheAncestor) {
  auto grand = Path(b, b11);
  ASSERT_TRUE(grand);
  EXPECT_EQ(Numbers(grand.get()), (std::vector<std::int32_t>{1, 1}));
  auto fromRoot = Path(root, b2);
  ASSERT_TRUE(fromRoot);
  EXPECT_EQ(Numbers(fromRoot.get()), (std::vector<std::int32_t>{2, 2}));
  auto grandOfRoot = Path(root, b1);
  ASSERT_TRUE(grandOfRoot);
  EXPECT_EQ(Numbers(grandOfRoot.get()), (std::vector<std::int32_t>{2, 1}));
  auto self = Path(b1, b1);
  ASSERT_TRUE(self);
  EXPECT_EQ(self->Count(), 0);
}

TEST_F(MkRelativePathTest, NullWhenTheFirstIsNotAboveTheSecond) {
  EXPECT_FALSE(Path(a, b));     // siblings
  EXPECT_FALSE(Path(b1, b));    // below, not above
  EXPECT_FALSE(Path(a, b11));   // an uncle
  EXPECT_FALSE(Path(nullptr, b));
  EXPECT_FALSE(Path(b, nullptr));
}

TEST_F(MkRelativePathTest, EqualPositionsInAnotherTreeAreNoWayDown) {
  // root and other are both roots: their paths are equal (empty) and
  // otherChild's path (1) matches a's, yet root is not above otherChild.
  EXPECT_FALSE(Path(root, otherChild));
  EXPECT_FALSE(Path(a, otherChild));
  // The counterpart to the refusals above: the same child is reached once the ancestor comes from
  // its own tree.
  ASSERT_TRUE(Path(other, otherChild));
}

TEST(MkGlobalMethodsPaths, LastPathPart) {
  // Both kinds of slash separate, even mixed in one path, and the last one decides. A path that
  // ends in a slash gives a handle with empty text; only a null path gives a null result.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\dir\\file.txt", "file.txt"},
      {"/home/user/doc.xml", "doc.xml"},
      {"plain.sgm", "plain.sgm"},
      {"dir/", ""},
      {"", ""},
      {"a\\b/c", "c"},
  };
  for (const auto& [path, last] : cases) {
    std::unique_ptr<MkHandle> part(MkLastPathPart(&path));
    ASSERT_TRUE(part) << path;
    ASSERT_NE(part->GetText(), nullptr);
    EXPECT_EQ(*part->GetText(), last) << path;
  }
  EXPECT_EQ(MkLastPathPart(nullptr), nullptr);
}

TEST(MkGlobalMethodsPaths, CRBecomesLFInPlace) {
  std::string text = "a\rb\r\nc\n";
  MkCRToLF(&text);
  // Each CR is replaced one for one, so CR LF turns into two line feeds and the length stays the
  // same.
  EXPECT_EQ(text, "a\nb\n\nc\n");
  std::string empty;
  MkCRToLF(&empty);
  EXPECT_EQ(empty, "");
  EXPECT_NO_THROW(MkCRToLF(nullptr));
}

TEST(MkGlobalMethodsObjects, DeleteObjectIgnoresNull) {
  EXPECT_NO_THROW(MkDeleteObject(nullptr));
  auto* handle = new MkHandle(std::string_view("x"));
  MkDeleteObject(handle);  // a leak or double free shows under the sanitizers
}
