// A link entity reads its title, target and kind from the attributes of its unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkLinkEntity.h"
#include "foundation/base/MkHandle.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {

enum : std::uint16_t { kTitle = 3000, kHref, kLink };

// A null handle and a handle without text both read as an empty string, so the tests cannot tell
// them apart.
std::string LinkEntityUnitText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// doc (ref*), ref EMPTY with TITLE, HREF and XML-LINK.
class LinkUnit : public ::testing::Test {
 protected:
  // The order matters: the attribute list is attached to ref and handed to the model before the
  // tree and the units are built, and the default attributes are created last, so that Set finds
  // an instance for each of the three indexes.
  LinkUnit() {
    MkElement* ref = m.Element("ref", MkContentType::kEmpty);
    MkElement* doc = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Star(ref)});
    auto set = MkMake<MkAttListSet>();
    auto list = MkMake<MkAttList>();
    for (auto [index, name] : {std::pair{kTitle, "TITLE"}, {kHref, "HREF"}, {kLink, "XML-LINK"}})
      list->AddAttribute(new MkAttDefinition(index, new MkHandle(name), MkDeclaredValue::kCData,
                                             MkDefaultKind::kImplied, new MkHandle("")));
    list->AddElement(ref);
    ref->SetHasAttributes(1);
    set->AddList(std::move(list));
    m.model->SetAttListSet(std::move(set));
    m.Build(doc);
    root.root = UnitBuilder::Build(m.model->GetTreeRoot(), "doc(ref(-))");
    // The path {1} leads to the first child of doc, the ref unit. The pointer is borrowed from the
    // tree in root.
    unit = UnitAt(root.root, {1});
    unit->CreateDefaultAttributes();
  }
  // A failed assertion here leaves this helper but not the calling test, which runs on without the
  // value.
  void Set(std::uint16_t index, const char* value) {
    MkAttInst* attribute = unit->FindAttribute(index);
    ASSERT_NE(attribute, nullptr) << index;
    attribute->SetValue(MkMake<MkHandle>(value), MkAttInst::kStateSpecified);
  }

  // Members are destroyed in reverse order, so the units go before the model they were built from.
  UnitModel m;
  UnitTree root;
  MkDataDSU* unit = nullptr;
};

TEST_F(LinkUnit, TitleTargetAndKindComeFromTheUnitsAttributes) {
  Set(kTitle, "Chapter one");
  Set(kHref, "ch1.xml");
  Set(kLink, "LOCATOR");
  auto link = MkMake<MkLinkEntity>(unit, 0);
  EXPECT_EQ(LinkEntityUnitText(link->GetDeclName()), "Chapter one");
  EXPECT_EQ(LinkEntityUnitText(link->GetHref()), "ch1.xml");
  EXPECT_EQ(link->GetLinkKind(), 2);
  // A value the user changes later is what the link answers next.
  Set(kTitle, "");
  // With an empty title the name falls back to the target. The link was made before the change, so
  // it cannot have kept the title it first returned.
  EXPECT_EQ(LinkEntityUnitText(link->GetDeclName()), "ch1.xml");
  // A copy reads the same unit.
  std::unique_ptr<MkLinkEntity> copy(link->Clone());
  EXPECT_EQ(LinkEntityUnitText(copy->GetHref()), "ch1.xml");
}

TEST_F(LinkUnit, AnAttributeTheUnitLacksIsEmpty) {
  auto link = MkMake<MkLinkEntity>(unit, 0);
  // The fixture declares no role attribute, so the lookup finds none on the unit. The handle
  // returned is the caller's to delete.
  std::unique_ptr<MkHandle> role(link->AttributeValue(MkLinkEntity::kRole));
  EXPECT_EQ(LinkEntityUnitText(role.get()), "");
  // XML-LINK is declared, but this test gives it no value. The kind is then 777, where LOCATOR
  // gave 2.
  EXPECT_EQ(link->GetLinkKind(), 777);
}

}  // namespace
