// The registry of the controls that build a parse's definitions: each type answers the control
// registered under it, and the answers it keeps for the checks follow every change of its
// clients, however the change is made.
#include <gtest/gtest.h>

#include <map>

#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkVControl.h"
#include "parser/MkAdministrator.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgrSGML.h"
#include "parser/MkParseMgrXML.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "tests/parser/ParseEngineSupport.h"

namespace {

using parsetest::Listener;

class Administrator : public parsetest::EngineTest {
 protected:
  MkAdministrator registry{nullptr};
  std::map<std::int32_t, int> heard;
};

TEST_F(Administrator, EachTypeAnswersTheFirstControlRegisteredUnderItAndNoneForATypeNobodyHas) {
  struct Case {
    std::int32_t kind;
    const char* what;
  };
  // Kept answers for the small types, asked of the list for the others.
  for (const Case& c : {Case{29, "kept"}, Case{63, "the last kept"}, Case{64, "the first not kept"},
                        Case{91, "not kept"}, Case{-3, "negative"}}) {
    EXPECT_EQ(registry.ClientForKind(c.kind), nullptr) << c.what;
    auto first = MkMake<Listener>(&registry, c.kind, &heard);
    EXPECT_EQ(registry.ClientForKind(c.kind), first.get()) << c.what;
    auto second = MkMake<Listener>(&registry, c.kind, &heard);
    EXPECT_EQ(registry.ClientForKind(c.kind), first.get()) << c.what << ": the first stands";
    first.reset();
    EXPECT_EQ(registry.ClientForKind(c.kind), second.get()) << c.what << ": the first went";
    second.reset();
    EXPECT_EQ(registry.ClientForKind(c.kind), nullptr) << c.what << ": both went";
    EXPECT_EQ(registry.ClientForKind(c.kind + 1), nullptr) << c.what << ": another type";
  }
}

TEST_F(Administrator, AnAnswerKeptFollowsAChangeMadeThroughTheHandedOutList) {
  auto control = MkMake<Listener>(&registry, 34, &heard);
  ASSERT_EQ(registry.ClientForKind(34), control.get());
  // A list handed out may be changed behind the registry's back.
  MkIListExt* clients = registry.GetClients();
  ASSERT_NE(clients, nullptr);
  ASSERT_EQ(clients->Count(), 1);
  clients->DestroyLast();
  EXPECT_EQ(registry.ClientForKind(34), nullptr);
  // Listed again under another type.
  registry.AddClient(37, control.get());
  EXPECT_EQ(registry.ClientForKind(37), control.get());
  EXPECT_EQ(registry.ClientForKind(34), nullptr);
}

TEST_F(Administrator, DeletingTheClientsLeavesNoAnswerBehind) {
  auto* kept = new Listener(&registry, 59, &heard);
  auto* other = new Listener(&registry, 37, &heard);
  ASSERT_EQ(registry.ClientForKind(59), kept);
  ASSERT_EQ(registry.ClientForKind(37), other);
  registry.DeleteAllClients();
  EXPECT_EQ(registry.ClientForKind(59), nullptr);
  EXPECT_EQ(registry.ClientForKind(37), nullptr);
}

// The registries of a real parse: the language's managers under their types, the parse manager
// behind the document-level one.
class ParseRegistries : public parsetest::EngineTest {
 protected:
  ParseRegistries() {
    cache = MkMake<MkSyntaxInfoMgr>();
    MkSyntaxInfoMgr::SetInstance(cache.get());
  }
  ~ParseRegistries() override { MkSyntaxInfoMgr::SetInstance(nullptr); }
  MkOwner<MkSyntaxInfoMgr> cache;
};

TEST_F(ParseRegistries, TheDocumentsRegistryHoldsTheLanguagesManagersAndNoShortReferenceManager) {
  auto check = [](MkParseMgr& parse, const char* what, bool shortReferences) {
    MkAdministrator* administrator = parse.GetAdministrator();
    ASSERT_NE(administrator, nullptr) << what;
    EXPECT_EQ(administrator->GetObject(), &parse) << what;
    for (const std::int32_t type : {MkParseControl::kEntityListMgr, MkParseControl::kAttributeMgr,
                                    MkParseControl::kNotationMgr, MkParseControl::kDocSyntaxMgr})
      EXPECT_NE(parse.FindDocControl(type), nullptr) << what << " " << type;
    // An SGML DTD keeps the maps of its short references; XML has none.
    EXPECT_EQ(parse.FindDocControl(40) != nullptr, shortReferences) << what;
    // The parse's own controls are the coordinator's, not the document's.
    EXPECT_EQ(parse.FindDocControl(MkParseControl::kParseClassMgr), nullptr) << what;
    EXPECT_NE(parse.FindParseControl(MkParseControl::kParseClassMgr), nullptr) << what;
  };
  auto target = MkMake<MkDataDoc>();
  auto sgml = MkMake<MkParseMgrSGML>();
  sgml->SetTargetDocument(target.get());
  sgml->SetUpFromText("<!DOCTYPE a [<!ELEMENT a - - (#PCDATA)>]><a>x</a>", MkParseMgr::kSGML);
  check(*sgml, "SGML", true);
  auto xml = MkMake<MkParseMgrXML>();
  xml->SetTargetDocument(target.get());
  xml->SetUpFromText("<a>x</a>", MkParseMgr::kXML);
  check(*xml, "XML", false);
}

}  // namespace
