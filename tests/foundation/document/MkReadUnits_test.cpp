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

}  // namespace
