// A definition node's element kind, style and table cell come from the style queries: the
// node's content colour code names the element kind, and the path to a descendant goes to the
// style's table layout.
#include <gtest/gtest.h>

#include <vector>

#include "dtd/MkEddData.h"
#include "foundation/base/MkHandle.h"
#include "foundation/ports/MkStyleQueries.h"
#include "tests/dtd/MkEddDataTestSupport.h"

namespace {

using MkConnector::kSequence;
using MkContentType::kModelGroup;

// Answers style queries from fixed data, so that the tests can see what a definition node asks
// for. A node turns to the installed query object for its kind name, style and table cell; this
// one knows kind 100 and a single style, and keeps the kinds and paths it receives. The fixture
// installs it for the length of a test. The last test runs with none installed and checks the
// fallback answers.
class EddStyleQueries : public MkStyleQueries {
 public:
  MkHandle* ElementKindName(std::int32_t kind) override {
    kinds.push_back(kind);
    return kind == 100 ? &structure : nullptr;
  }
  MkStyle* StyleOfElementKind(std::int32_t kind) override { return kind == 100 ? Style() : nullptr; }
  MkHandle* StyleName(MkStyle* style) override { return style == Style() ? &grid : nullptr; }
  std::pair<std::int16_t, std::int16_t> TableCellOfStyle(MkStyle* style, const std::vector<std::int32_t>& path) override {
    paths.push_back(path);
    // The cell 3, 202 differs from the fallback 1, 777, so a result tells which side answered.
    return style == Style() ? std::pair<std::int16_t, std::int16_t>{3, 202} : MkStyleQueries::TableCellOfStyle(style, path);
  }
  bool ReadsCellPath(MkStyle* style) override { return readsPath && style == Style(); }
  // Only compared, never used: the model knows no style class.
  MkStyle* Style() { return reinterpret_cast<MkStyle*>(&marker); }

  MkHandle structure{"structure"};
  MkHandle grid{"grid"};
  int marker = 0;
  bool readsPath = true;
  std::vector<std::int32_t> kinds;
  std::vector<std::vector<std::int32_t>> paths;
};

class EddStylesTest : public EddTest {
 protected:
  // The installed pointer is to a member of the fixture, so the destructor must withdraw it before
  // queries is destroyed; a later test would otherwise ask a dead object.
  EddStylesTest() { MkStyleQueries::Install(&queries); }
  ~EddStylesTest() override { MkStyleQueries::Install(nullptr); }
  EddStyleQueries queries;
};

TEST_F(EddStylesTest, ANodeAnswersItsKindStyleAndTableCellThroughTheStyleQueries) {
  MkElement* p = model.Named("p");
  MkElement* item = model.Named("item", kModelGroup, kSequence, {{p}, {p}});
  MkElement* doc = model.Named("doc", kModelGroup, kSequence, {{item}});
  MkEddData* root = Root(doc, 2);
  ASSERT_NE(At({1, 2}), nullptr);
  EXPECT_EQ(TextOf(root->GetElementKindName()), "structure");
  // ElementKindName is the one query that records kinds, so the name lookup above leaves exactly
  // one entry.
  EXPECT_EQ(queries.kinds, (std::vector<std::int32_t>{100})) << "a model group's colour code names the kind";
  EXPECT_EQ(root->GetStyle(), queries.Style());
  EXPECT_EQ(TextOf(root->GetStyleName()), "grid");
  EXPECT_EQ(root->TableCellFor(At({1, 2})), (std::pair<std::int16_t, std::int16_t>{3, 202}));
  EXPECT_EQ(root->TableCell(), (std::pair<std::int16_t, std::int16_t>{3, 202}));
  ASSERT_EQ(queries.paths.size(), 2u);
  EXPECT_EQ(queries.paths[0], (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(queries.paths[1].empty()) << "the node itself is the empty path";
  queries.readsPath = false;
  // The flag changes the path handed over, not the answer: for the node at 1, 2 the query now gets
  // an empty path yet still returns 3, 202.
  EXPECT_EQ(root->TableCellFor(At({1, 2})), (std::pair<std::int16_t, std::int16_t>{3, 202}));
  ASSERT_EQ(queries.paths.size(), 3u);
  EXPECT_TRUE(queries.paths[2].empty()) << "a style that reads no path is given none";
  MkEddData* text = At({1, 1});
  EXPECT_EQ(text->GetElementKindName(), nullptr);
  EXPECT_EQ(text->GetStyle(), nullptr);
  EXPECT_EQ(text->GetStyleName(), nullptr);
  EXPECT_EQ(text->TableCell(), (std::pair<std::int16_t, std::int16_t>{1, 777})) << "no style: the default";
}

TEST(MkEddDataStylesDefault, WithoutAStyleManagerTheLookupsAnswerNone) {
  MkStyleQueries& none = MkStyleQueries::Installed();
  EXPECT_EQ(none.ElementKindName(100), nullptr);
  EXPECT_EQ(none.StyleOfElementKind(100), nullptr);
  EXPECT_EQ(none.TableCellOfStyle(nullptr, {1}), (std::pair<std::int16_t, std::int16_t>{1, 777}));
}

}  // namespace
