// The rules of groups that a parameter entity's text inside a group can break: the group
// closes in the entity it opened in (6), and no connector begins or ends an entity's text
// inside it (7).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "parser/MkXxGroup.h"
#include "syntax/MkDelimiterRoles.h"

namespace {

TEST(GroupEntityEdges, AConnectorAtEitherEdgeOfAnEntitysTextIsFound) {
  constexpr std::int32_t kName = 55;
  constexpr std::int32_t kSeparator = 70;
  constexpr std::int32_t kOr = MkDelimRole::kOr;
  constexpr std::int32_t kOpen = MkDelimRole::kGrpo;
  constexpr std::int32_t kClose = MkDelimRole::kGrpc;
  int documentEntity = 0;
  int entity = 0;
  int inner = 0;
  const void* d = &documentEntity;
  const void* e = &entity;
  const void* i = &inner;
  const struct {
    const char* what;
    std::vector<std::int32_t> codes;
    std::vector<const void*> entities;
    std::vector<std::size_t> found;
  } cases[] = {
      {"(a|b) in one entity", {kOpen, kName, kOr, kName, kClose}, {d, d, d, d, d}, {}},
      {"(a %e;) with e = |b", {kOpen, kName, kOr, kName, kClose}, {d, d, e, e, d}, {2}},
      {"(%e; b) with e = a|", {kOpen, kName, kOr, kName, kClose}, {d, e, e, d, d}, {2}},
      {"(a|%e;) with e = b", {kOpen, kName, kOr, kName, kClose}, {d, d, d, e, d}, {}},
      {"(a %e;) with e = ' |b'", {kOpen, kName, kSeparator, kOr, kName, kClose}, {d, d, e, e, e, d}, {3}},
      {"(%e;|c) with e = a|%i; and i = b",
       {kOpen, kName, kOr, kName, kOr, kName, kClose},
       {d, e, e, i, d, d, d},
       {}},
      {"(%e;) with e = a|%i; and i = b|", {kOpen, kName, kOr, kName, kOr, kClose}, {d, e, e, i, i, d}, {4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MkXxGroup::ConnectorsAtEntityEdges(c.codes, c.entities), c.found) << c.what;
  }
}

}  // namespace
