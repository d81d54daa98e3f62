// The parse-class manager: which codes give objects, the cache of finished clauses (first entry
// first, full means deleted) and the token pool (at most 400), and the release of token trees.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "parser/MkClause.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkDeclSet.h"
#include "parser/MkDeclaredContent.h"
#include "parser/MkDeclaredContentXML.h"
#include "parser/MkDeclaredValueSGML.h"
#include "parser/MkDeclaredValueXML.h"
#include "parser/MkDocInstanceSet.h"
#include "parser/MkExternalIDDeclsSGML.h"
#include "parser/MkMajorDTDPart.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkSGMLStringData.h"
#include "parser/MkXCommentDecl.h"
#include "parser/MkXContent.h"
#include "parser/MkXDocInstanceSet.h"
#include "parser/MkXDs.h"
#include "parser/MkXElementContent.h"
#include "parser/MkXMixedContent.h"
#include "parser/MkXReplaceableCharDataXML.h"
#include "parser/MkXSGMLDecl.h"
#include "parser/MkSDDValuesXML.h"

namespace {

// Exercises the manager that turns numeric codes into parse objects and keeps finished objects and
// tokens for reuse. Objects move in and out by ownership: a returned clause goes to a cache that
// is searched by its value, and a released token goes to a pool from which new tokens are drawn.
// Init runs before any object is asked for. The tests tell reuse from creation by comparing
// addresses and by the cache and pool counts.
class ParseClasses : public ::testing::Test {
 protected:
  ParseClasses() { classes.Init(); }
  // The object is made as a 101 whatever the code, then given the code as its value. The cache
  // finds entries by that value, so tests can fill it with 120 or 130 without needing the classes
  // of those codes.
  MkOwner<MkSGMLAnalyser> Clause(std::int32_t code) {
    MkOwner<MkSGMLAnalyser> object = classes.CreateParseObject(101);
    object->SetValue(code);
    return object;
  }
  MkParseClassMgr classes;
};

struct CodeCase {
  std::int32_t code;
  bool object;
};

class ParseClassCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ParseClassCodes, GiveAnObjectOnlyForAClass) {
  MkParseClassMgr classes;
  classes.Init();
  EXPECT_EQ(classes.CreateParseObject(GetParam().code) != nullptr, GetParam().object) << GetParam().code;
}

// Gaps inside the ranges count as well as the ends: 101 gives an object but 102 does not, and 369
// does but 399 does not.
INSTANTIATE_TEST_SUITE_P(Table, ParseClassCodes,
                         ::testing::Values(CodeCase{101, true}, CodeCase{200, true}, CodeCase{0, false},
                                           CodeCase{100, false}, CodeCase{300, false}, CodeCase{102, false},
                                           CodeCase{-1, false}, CodeCase{369, true},
                                           CodeCase{399, false}));

template <class T>
bool IsOfClass(MkSGMLAnalyser* object) {
  // Comparing class records demands the exact class, so an object of a derived class fails where a
  // vcast would accept it. A null object answers false instead of being read.
  return object && object->GetClassInfo() == T::ClassRecord();
}

TEST(ParseClassTable, TheStructuralAndKeywordCodesGiveTheirClasses) {
  MkParseClassMgr classes;
  classes.Init();
  const struct {
    std::int32_t code;
    // A pointer to the matching IsOfClass instance lets rows for different classes share one
    // table.
    bool (*is)(MkSGMLAnalyser*);
  } cases[] = {
      {105, &IsOfClass<MkDeclSet>},          {106, &IsOfClass<MkExternalIDDeclsSGML>},
      {107, &IsOfClass<MkMajorDTDPart>},     {110, &IsOfClass<MkDocInstanceSet>},
      {117, &IsOfClass<MkSDDValuesXML>},     {129, &IsOfClass<MkSGMLData>},
      {130, &IsOfClass<MkSGMLStringData>},   {137, &IsOfClass<MkDeclaredContent>},
      {144, &IsOfClass<MkDeclaredValueSGML>}, {150, &IsOfClass<MkDeclaredContentXML>},
      {153, &IsOfClass<MkDeclaredValueXML>},
  };
  for (const auto& c : cases) {
    MkOwner<MkSGMLAnalyser> object = classes.CreateParseObject(c.code);
    EXPECT_TRUE(c.is(object.get())) << c.code;
  }
  // The keyword sets come with their lists.
  auto values = classes.CreateParseObject(153);
  // The cast goes to the shared keyword base, through which the list can be read whatever the
  // concrete class.
  auto* set = vcast<MkKeywordSet>(values.get());
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetKeywordCount(), 8);
  // Keyword positions count from 1, so 8 is the last of the eight.
  EXPECT_EQ(set->GetKeyword(8), 630);
}

TEST_F(ParseClasses, TheChecksPassedByTheirClausesOnlyHandTheTokenBack) {
  // The clause hands the token back itself for these codes: each must make a check of a
  // class whose whole work is that.
  const struct {
    std::int32_t code;
    const vclass* made;
  } cases[] = {
      {323, MkXDs::ClassRecord()},
      {344, MkXContent::ClassRecord()},
      {345, MkXMixedContent::ClassRecord()},
      {346, MkXElementContent::ClassRecord()},
      {367, MkXReplaceableCharDataXML::ClassRecord()},
  };
  // A comment declaration is checked (XML holds its text to its own rules): its clause runs it.
  EXPECT_FALSE(MkParseClassMgr::OnlyGivesTokenBack(322));
  MkOwner<MkSGMLAnalyser> comment = classes.CreateIfCode(322);
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->GetClassInfo(), MkXCommentDecl::ClassRecord());
  // Both halves must agree: the code is reported as a pass-through, and the object made for it is
  // of the class named in the row. A code reported so while its class does real work would have
  // that work skipped.
  for (const auto& c : cases) {
    EXPECT_TRUE(MkParseClassMgr::OnlyGivesTokenBack(c.code)) << c.code;
    MkOwner<MkSGMLAnalyser> check = classes.CreateIfCode(c.code);
    ASSERT_NE(check, nullptr) << c.code;
    EXPECT_EQ(check->GetClassInfo(), c.made) << c.code;
  }
  // The SGML declaration's check keeps the declaration's text.
  for (const std::int32_t code : {0, 101, 320, 351, 362, 363, 365})
    EXPECT_FALSE(MkParseClassMgr::OnlyGivesTokenBack(code)) << code;
  MkOwner<MkSGMLAnalyser> declaration = classes.CreateIfCode(320);
  ASSERT_NE(declaration, nullptr);
  EXPECT_EQ(declaration->GetClassInfo(), MkXSGMLDecl::ClassRecord());
}

TEST_F(ParseClasses, TheDocumentInstanceSetsCheckRunsWithoutATokenAndLeavesTheTreeToItsClause) {
  MkOwner<MkSGMLAnalyser> check = classes.CreateIfCode(330);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->GetClassInfo(), MkXDocInstanceSet::ClassRecord());
  EXPECT_FALSE(MkParseClassMgr::OnlyGivesTokenBack(330));
  // Run has to cope with a check that was set up with no token at all.
  check->SetupCheck(nullptr, nullptr, nullptr);
  check->Run();
  // The token lives on the stack, so a check that released it to a pool or deleted it would
  // corrupt the test. It must still be the check's tree after Run.
  MkSGMLDataToken token(10, 1, 4, nullptr);
  auto* markup = vcast<MkXxCheck>(check.get());
  ASSERT_NE(markup, nullptr);
  markup->Setup(&token, nullptr, nullptr);
  markup->Run();
  EXPECT_EQ(markup->GetTokenTree(), &token) << "the tree is not handed back";
}

// The cached 101 matches the code asked for, so a count still at 1 shows that the object was newly
// made.
TEST_F(ParseClasses, CreateIfCodeGivesNothingForZeroAndNeverTakesFromTheCache) {
  EXPECT_EQ(classes.CreateIfCode(0), nullptr);
  classes.ReturnParseObject(Clause(101));
  MkOwner<MkSGMLAnalyser> made = classes.CreateIfCode(101);
  EXPECT_NE(made.get(), nullptr);
  EXPECT_EQ(classes.CachedCount(), 1);
}

TEST_F(ParseClasses, AFreshRequestMakesANewObjectEvenWithOneCached) {
  MkOwner<MkSGMLAnalyser> first = Clause(101);
  // The raw address stays valid for comparison because the cache keeps the object alive after the
  // move.
  MkSGMLAnalyser* kept = first.get();
  classes.ReturnParseObject(std::move(first));
  // A second argument of 1 forces a new object and leaves the cached one in place; 0 lets the
  // cached one be taken.
  MkOwner<MkSGMLAnalyser> fresh = classes.GetParseObject(101, 1);
  EXPECT_NE(fresh.get(), kept);
  EXPECT_EQ(classes.CachedCount(), 1);
  MkOwner<MkSGMLAnalyser> reused = classes.GetParseObject(101, 0);
  EXPECT_EQ(reused.get(), kept);
}

// The entries fill in the order a, the 130, b. Taking 120 gives a and frees the lowest entry, and
// returning a puts it back there. The next take therefore finds a before b; had a gone in behind
// b, b would have come out.
TEST_F(ParseClasses, TheLowerEntryIsTakenFirstAndAFreedEntryIsReused) {
  MkOwner<MkSGMLAnalyser> a = Clause(120);
  MkOwner<MkSGMLAnalyser> b = Clause(120);
  MkSGMLAnalyser* first = a.get();
  classes.ReturnParseObject(std::move(a));
  classes.ReturnParseObject(Clause(130));
  classes.ReturnParseObject(std::move(b));
  MkOwner<MkSGMLAnalyser> taken = classes.TakeCached(120);
  EXPECT_EQ(taken.get(), first);
  // The address is saved first because the move on the next line empties the owner.
  MkSGMLAnalyser* again = taken.get();
  classes.ReturnParseObject(std::move(taken));
  EXPECT_EQ(classes.TakeCached(120).get() == again, true) << "back in the entry it left";
}

TEST_F(ParseClasses, AFullCacheDeletesWhatIsReturned) {
  for (std::int32_t i = 0; i < MkParseClassMgr::kCacheSize; ++i) classes.ReturnParseObject(Clause(101));
  EXPECT_EQ(classes.CachedCount(), MkParseClassMgr::kCacheSize);
  // The cache takes ownership even when it has no free entry, so the extra object is deleted and
  // the count stays at its limit.
  classes.ReturnParseObject(Clause(101));
  EXPECT_EQ(classes.CachedCount(), MkParseClassMgr::kCacheSize);
}

TEST_F(ParseClasses, ThePoolKeepsFourHundredTokens) {
  // One token more than the limit is pushed: of 401 the pool keeps 400, and drawing one leaves
  // 399.
  for (std::int32_t i = 0; i < MkParseClassMgr::kPoolSize + 1; ++i)
    classes.PushToken(MkMake<MkSGMLDataToken>(nullptr));
  EXPECT_EQ(classes.PoolCount(), MkParseClassMgr::kPoolSize);
  EXPECT_NE(classes.NewToken(), nullptr);
  EXPECT_EQ(classes.PoolCount(), MkParseClassMgr::kPoolSize - 1);
  classes.DeletePool();
  EXPECT_NE(classes.NewToken(), nullptr) << "an empty pool makes a new token";
}

TEST_F(ParseClasses, ATokenReleasesItsChildrenToThePoolLastFirst) {
  auto token = MkMake<MkSGMLDataToken>(10, 1, 0, nullptr);
  for (std::int32_t i = 1; i <= 3; ++i) token->AppendChildToken(MkMake<MkSGMLDataToken>(20, i, 1, nullptr));
  EXPECT_EQ(token->GetLength(), 3) << "the sum of the children";
  // The token puts itself in the pool along with its children, so the owner has to let go first or
  // the token would be deleted twice. Three children and the token itself make 4.
  token.release()->Release(&classes);
  EXPECT_EQ(classes.PoolCount(), 4);
  // A token from the pool must come back blank: a code or children left from its former use would
  // turn up in the next tree.
  auto reused = classes.NewToken();
  EXPECT_EQ(reused->GetCode(), 0);
  EXPECT_EQ(reused->ChildCount(), 0);
}

TEST_F(ParseClasses, ATrimReleasesOnlyTheChildrenFromThePosition) {
  constexpr std::int32_t kChildren = 200;
  auto token = MkMake<MkSGMLDataToken>(10, 1, 0, nullptr);
  for (std::int32_t i = 1; i <= kChildren; ++i)
    token->AppendChildToken(MkMake<MkSGMLDataToken>(20, i, 1, nullptr));
  MkSGMLDataToken* raw = token.release();
  // Positions count from 1 and the given one is included: starting from 101, children 101 to 200
  // go to the pool and 1 to 100 stay, so the last one left starts at 100.
  raw->ReleaseChildrenFrom(kChildren / 2 + 1, &classes);
  EXPECT_EQ(raw->ChildCount(), kChildren / 2);
  EXPECT_EQ(raw->ChildToken(kChildren / 2)->GetStart(), kChildren / 2);
  EXPECT_EQ(classes.PoolCount(), kChildren / 2);
  raw->Reset();
  EXPECT_EQ(raw->ChildCount(), 0);
  // No owner holds the token since release, so the test has to end it itself.
  raw->DeleteTree(0);
}

}  // namespace
