// The grammar cache: each language is built once, on its first request, and every later request
// gets the same grammar; other kinds get none.
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "syntax/MkSyntaxInfoSGML.h"
#include "syntax/MkSyntaxInfoXML.h"
#include "syntax/MkWhichTokenNext.h"
#include "tests/syntax/SyntaxTestSupport.h"

namespace {

// Asks one cache for grammars by kind, where 2 gives XML and 1 gives SGML, and checks pointer
// identity, release and rebuilding. Each test has its own initialised cache, so the first request
// in a test is the one that builds. The last test covers the separate global pointer, which must
// not outlive the cache it names.
class SyntaxInfoMgr : public ::testing::Test {
 protected:
  SyntaxInfoMgr() { cache.Init(); }
  MkSyntaxInfoMgr cache;
};

TEST_F(SyntaxInfoMgr, BuildsEachLanguageOnceAndHandsOutTheSameGrammar) {
  MkSyntaxInfo* xml = cache.GetSyntaxInfo(2);
  ASSERT_TRUE(vcast<MkSyntaxInfoXML>(xml));
  MkSyntaxElementSet* set = xml->GetElementSet();
  EXPECT_EQ(syntaxtest::CountElements(*set), 358);
  EXPECT_EQ(cache.GetSyntaxInfo(2), xml);
  EXPECT_EQ(xml->GetElementSet(), set);
  // A second decoding would have gone on counting ids and adding tokens.
  EXPECT_EQ(syntaxtest::CountElements(*set), 358);
  // A second decoding into the same set would append the eight tokens of clause 24 again and give
  // 16.
  EXPECT_EQ(syntaxtest::FindClause(*set, 24)->CountContentTokens(), 8);

  MkSyntaxInfo* sgml = cache.GetSyntaxInfo(1);
  ASSERT_TRUE(vcast<MkSyntaxInfoSGML>(sgml));
  EXPECT_EQ(syntaxtest::CountElements(*sgml->GetElementSet()), 554);
  EXPECT_EQ(cache.GetSyntaxInfo(1), sgml);
  // Asked again after the SGML build: the two languages have separate slots, so building one does
  // not displace the other.
  EXPECT_EQ(cache.GetSyntaxInfo(2), xml);
}

TEST_F(SyntaxInfoMgr, AnswersNoGrammarForAnyOtherKind) {
  for (std::int32_t kind : {0, 3, 4, 8, 9, -1, 1000}) EXPECT_EQ(cache.GetSyntaxInfo(kind), nullptr) << kind;
}

TEST_F(SyntaxInfoMgr, AReleasedGrammarIsBuiltAfreshOnTheNextRequest) {
  ASSERT_TRUE(cache.GetSyntaxInfo(2));
  cache.ReleaseSyntaxInfo(2);
  cache.ReleaseSyntaxInfo(2);  // an empty slot stays empty
  // 12 is not a kind the cache builds; releasing it must leave the cache usable.
  cache.ReleaseSyntaxInfo(12);
  MkSyntaxInfo* again = cache.GetSyntaxInfo(2);
  ASSERT_TRUE(again);
  EXPECT_EQ(syntaxtest::CountElements(*again->GetElementSet()), 358);
  // Id 1000 for clause 1 shows a new set that numbers from the start. The pointer is not compared
  // with the earlier one, since freed memory may be handed out again.
  EXPECT_EQ(syntaxtest::FindClause(*again->GetElementSet(), 1)->GetElementId(), 1000);
}

TEST_F(SyntaxInfoMgr, OwnsInitialisedDecisionTablesFromTheStart) {
  MkWhichTokenNext* tables = cache.GetWhichTokenNext();
  ASSERT_TRUE(tables);
  EXPECT_TRUE(tables->IsInitialised());
  MkWhichTokenNext::Entry entry;
  EXPECT_TRUE(tables->TableEntry(4113, 3, entry));
}

TEST(SyntaxInfoMgrGlobal, TheGlobalCacheIsForgottenWhenItIsDeleted) {
  MkOwner<MkSyntaxInfoMgr> cache = MkMake<MkSyntaxInfoMgr>();
  // The global is a plain pointer and the local owner still deletes the cache. Deleting it must
  // clear the global, or Instance would hand out a dangling pointer.
  MkSyntaxInfoMgr::SetInstance(cache.get());
  EXPECT_EQ(MkSyntaxInfoMgr::Instance(), cache.get());
  cache.reset();
  EXPECT_EQ(MkSyntaxInfoMgr::Instance(), nullptr);
}

}  // namespace
