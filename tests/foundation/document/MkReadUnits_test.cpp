// Binding a document just after it was read goes down the record of the units read instead of
// walking the tree. It must bind exactly what the walk binds, and it must not be used once any
// unit's children have changed, since the record may then name units that are gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/MkReadUnits.h"
#include "foundation/document/MkDataDZU.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"

namespace {

using namespace MkUnitKind;

MkDataDZU* ReadRoot(const std::string& bytes) {
  MemoryStream stream(bytes);
  MkBasicData* object = stream.ReadObject();
  EXPECT_TRUE(stream.AtEnd()) << "bytes left after reading";
  auto* root = vcast<MkDataDZU>(object);
  if (!root && object) object->DeleteTree(0);
  return root;
}

MkDataDSU* ReadUnitsChild(MkDataDSU* unit, std::int32_t position) {
  return vcast<MkDataDSU>(unit->ChildAt(position));
}

class BindingAsRead : public ::testing::Test {
 protected:
  // The bytes of a document root holding the tree spelled.
  std::string Document(const char* spelled) {
    UnitTree root(new MkDataDZU(kDocumentRoot, doc.Book()));
    MkDataDSU* top = UnitBuilder::Build(doc.Book(), spelled);
    if (!top) return {};
    EXPECT_EQ(static_cast<MkDataDZU*>(root.root)->AddTopUnit(top), 1);
    return Stored(root.root);
  }

  BookDocument doc;
};

TEST_F(BindingAsRead, BindsWhatTheWalkDownTheTreeBinds) {
  // Units stored without the text or marker their definition gives them get it as they bind.
  const char* const kTrees[] = {
      "book(title('A') para('a' em('x') 'b') fig(-) para(+note('n') 'c') code('d'))",
      "book(title para fig para(em +note) code)",
      "book(title('') para(em 'x' em) fig code)",
  };
  for (const char* spelled : kTrees) {
    std::string bytes = Document(spelled);
    ASSERT_FALSE(bytes.empty()) << spelled;

    UnitTree asRead(ReadRoot(bytes));
    ASSERT_NE(asRead.root, nullptr) << spelled;
    const MkReadUnits* units = static_cast<MkDataDZU*>(asRead.root)->GetReadUnits();
    ASSERT_NE(units, nullptr) << spelled;
    EXPECT_TRUE(units->IsCurrent()) << spelled;
    asRead->BindDefinitions(&doc.m.manager);
    EXPECT_EQ(static_cast<MkDataDZU*>(asRead.root)->GetReadUnits(), nullptr) << spelled;

    UnitTree walked(ReadRoot(bytes));
    ASSERT_NE(walked.root, nullptr) << spelled;
    MkReadUnits::UnitChildrenChanged();  // the record is stale: binding walks the tree
    walked->BindDefinitions(&doc.m.manager);

    EXPECT_EQ(Spell(asRead.root), Spell(walked.root)) << spelled;
    EXPECT_EQ(Stored(asRead.root), Stored(walked.root)) << spelled;
    EXPECT_EQ(asRead->GetDefinition(), doc.Book()) << spelled;
  }
}

TEST_F(BindingAsRead, AnyChangeToAUnitsChildrenMakesTheRecordStale) {
  std::string bytes = Document("book(title('A') para('a' em('x') 'b') fig(-) para('c' 'd'))");
  ASSERT_FALSE(bytes.empty());
  struct Change {
    const char* what;
    std::function<void(MkDataDSU* top)> apply;
  };
  const Change kChanges[] = {
      {"a unit deleted",
       [](MkDataDSU* top) {
         MkDataDSU* para = ReadUnitsChild(top, 2);
         para->DetachFromParent();
         para->DeleteTree(0);
       }},
      {"a unit appended", [](MkDataDSU* top) { AppendTextItem(ReadUnitsChild(top, 2), "new"); }},
      {"a unit moved out", [](MkDataDSU* top) { ReadUnitsChild(top, 2)->DetachFromParent(); }},
      {"children deleted", [](MkDataDSU* top) { ReadUnitsChild(top, 2)->DeleteChildren(0); }},
      {"adjacent texts joined", [](MkDataDSU* top) { ReadUnitsChild(top, 4)->JoinAdjacentText(); }},
      {"a unit inserted by the model",
       [this](MkDataDSU* top) { top->NewElementChildAtIndex(top->ChildCount() + 1, doc.Para(), 1); }},
  };
  for (const Change& change : kChanges) {
    UnitTree read(ReadRoot(bytes));
    ASSERT_NE(read.root, nullptr) << change.what;
    MkDataDSU* top = ReadUnitsChild(read.root, 1);
    MkDataDSU* moved = change.what == std::string("a unit moved out") ? ReadUnitsChild(top, 2) : nullptr;
    change.apply(top);
    const MkReadUnits* units = static_cast<MkDataDZU*>(read.root)->GetReadUnits();
    ASSERT_NE(units, nullptr) << change.what;
    EXPECT_FALSE(units->IsCurrent()) << change.what;
    // Under the address sanitizer a record still used would read the units that are gone.
    read->BindDefinitions(&doc.m.manager);
    EXPECT_EQ(top->GetDefinition(), doc.Book()) << change.what;
    EXPECT_EQ(ReadUnitsChild(top, 1)->GetDefinition(), doc.Title()) << change.what;
    if (moved) moved->DeleteTree(0);
  }
}

TEST_F(BindingAsRead, UnitsReadInsideAnObjectThatIsNoChildAreNotInTheRecord) {
  // A unit with children where an attribute value belongs: the reader drops it, children and all.
  UnitTree root(new MkDataDZU(kDocumentRoot, doc.Book()));
  MkDataDSU* top = UnitBuilder::Build(doc.Book(), "book(title('A') fig(-))");
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(static_cast<MkDataDZU*>(root.root)->AddTopUnit(top), 1);
  MkDataDSU* fig = ReadUnitsChild(top, 2);
  fig->CreateDefaultAttributes();
  ASSERT_NE(fig->GetAttributes(), nullptr);
  UnitTree stray(UnitBuilder::Build(doc.Book(), "book(title('stray') para('x'))"));
  fig->GetAttributes()->Append(stray.root);
  std::string bytes = Stored(root.root);
  fig->GetAttributes()->Remove(stray.root);

  UnitTree read(ReadRoot(bytes));
  ASSERT_NE(read.root, nullptr);
  const MkReadUnits* units = static_cast<MkDataDZU*>(read.root)->GetReadUnits();
  ASSERT_NE(units, nullptr);
  // book, title and its text, fig and its marker.
  EXPECT_EQ(units->Units().size(), 5u);
  read->BindDefinitions(&doc.m.manager);
  EXPECT_EQ(Spell(read.root), Spell(root.root));
}

// The stamps of the units a view built its views from: every change to the children of a unit
// renews the stamp of that unit and of every unit above it, whether or not anybody looked
// since the last change, and leaves the stamps of the subtrees beside it alone.
TEST(SubtreeStamps, AChangeBelowRenewsTheStampsUpToTheTopAndNowhereElse) {
  BookDocument doc;
  struct Change {
    const char* what;
    std::function<void(MkDataDSU* top)> apply;
    // The units, by path below the top, whose stamps stay.
    std::vector<std::vector<std::int32_t>> kept;
    std::vector<std::vector<std::int32_t>> renewed;
  };
  const Change kChanges[] = {
      {"a text appended two levels down",
       [](MkDataDSU* top) { AppendTextItem(UnitAt(top, {2, 2}), "more"); },
       {{3}},
       {{2}, {2, 2}}},
      {"children deleted",
       [](MkDataDSU* top) { UnitAt(top, {3})->DeleteChildren(0); },
       {{2}, {2, 2}},
       {{3}}},
      {"a unit moved from one para to the other",
       [](MkDataDSU* top) {
         MkDataDSU* em = UnitAt(top, {2, 2});
         em->DetachFromParent();
         UnitAt(top, {3})->InsertChildAt(1, em);
       },
       {{3, 1}},
       {{2}, {3}}},
      {"a unit inserted by the model", [&doc](MkDataDSU* top) { top->NewElementChildAtIndex(2, doc.Para(), 1); },
       {{2}, {2, 2}},
       {}},
  };
  for (const Change& change : kChanges) {
    UnitTree tree(UnitBuilder::Build(doc.Book(), "book(title('A') para('a' em('x') 'b') para('c'))"));
    MkDataDSU* top = tree.root;
    ASSERT_NE(top, nullptr) << change.what;
    auto stampsOf = [top](const std::vector<std::vector<std::int32_t>>& paths) {
      std::vector<MkDataDSU*> units;
      for (const auto& path : paths) {
        MkDataDSU* unit = top;
        for (std::int32_t at : path) unit = unit ? vcast<MkDataDSU>(unit->ChildAt(at)) : nullptr;
        units.push_back(unit);
      }
      return units;
    };
    const std::vector<MkDataDSU*> kept = stampsOf(change.kept);
    const std::vector<MkDataDSU*> renewed = stampsOf(change.renewed);
    std::vector<std::uint64_t> keptBefore;
    std::vector<std::uint64_t> renewedBefore;
    for (MkDataDSU* unit : kept) keptBefore.push_back(unit ? unit->GetSubtreeStamp() : 0);
    for (MkDataDSU* unit : renewed) renewedBefore.push_back(unit ? unit->GetSubtreeStamp() : 0);
    const std::uint64_t topBefore = top->GetSubtreeStamp();
    MkDataDSU* title = UnitAt(top, {1});
    const std::uint64_t titleBefore = title->GetSubtreeStamp();
    MkData::SeeSubtreeStamps();
    change.apply(top);
    EXPECT_NE(top->GetSubtreeStamp(), topBefore) << change.what;
    // A second change before anybody looks stops at the first unit the first change stamped:
    // the units above it have their new stamps already.
    const std::uint64_t topAfter = top->GetSubtreeStamp();
    AppendTextItem(title, "and");
    EXPECT_NE(title->GetSubtreeStamp(), titleBefore) << change.what;
    EXPECT_EQ(top->GetSubtreeStamp(), topAfter) << change.what;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      ASSERT_NE(kept[i], nullptr) << change.what;
      EXPECT_EQ(kept[i]->GetSubtreeStamp(), keptBefore[i]) << change.what << ", kept " << i;
    }
    for (std::size_t i = 0; i < renewed.size(); ++i) {
      ASSERT_NE(renewed[i], nullptr) << change.what;
      EXPECT_NE(renewed[i]->GetSubtreeStamp(), renewedBefore[i]) << change.what << ", renewed " << i;
    }
  }
}

}  // namespace
