// Entity declarations: construction and the factory's empty entity, the stored form (the
// declaration part first), the bookkeeping of a generate run, copies, and the declaration text
// written in the SGML and the XML syntax.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkEntity.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/base/MkStream.h"
#include "foundation/ports/MkDocumentServices.h"
#include "syntax/MkDocSyntaxMgrSGML.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

std::string EntityText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("<none>");
}

// A document controller that offers one syntax manager.
class EntityDocument : public MkManager, public MkDocumentServices {
 public:
  // The syntax manager is borrowed, not owned, so it must outlive this document.
  explicit EntityDocument(MkDocSyntaxMgr* syntax) : m_syntax(syntax) { Init(); }
  MkEntityListMgr* GetEntityListMgr() override { return nullptr; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return m_syntax; }

 private:
  MkDocSyntaxMgr* m_syntax;
};

// A shorthand's declaration text: its text between two literal delimiters.
class EntityShorthand : public MkEntity {
 public:
  using MkEntity::MkEntity;
  // Builds a new handle on each call and hands it to the caller. The syntax manager is
  // dereferenced unchecked, so it must not be null here. With the text Company the result is
  // "Company" in double quotes, in both syntaxes.
  MkHandle* GetDeclarationText(MkDocSyntaxMgr* syntax) override {
    auto* text = new MkHandle("");
    text->AppendHandle(syntax->GetDelimiterString(512));
    text->AppendHandle(GetText());
    text->AppendHandle(syntax->GetDelimiterString(512));
    return text;
  }
};

// An entity of a notation.
class WithNotation : public EntityShorthand {
 public:
  using EntityShorthand::EntityShorthand;
  // The handle stays a member of this entity, so a caller must not delete it. The cast is needed
  // because the method is const but returns a non-const pointer.
  MkHandle* GetNotationName() const override { return const_cast<MkHandle*>(&m_notation); }

 private:
  MkHandle m_notation{"gif"};
};

TEST(MkEntityTest, ConstructionAndTheFactorysEmptyEntity) {
  MkEntity entity(101, new MkHandle("amp"), new MkHandle("&#38;"), MkEntity::kTypeShorthand, 42);
  EXPECT_EQ(entity.GetKind(), 101);
  EXPECT_EQ(entity.GetEntityType(), 2);
  EXPECT_EQ(EntityText(entity.GetDeclName()), "amp");
  // Compares pointers, not texts: both accessors must return the very same handle.
  EXPECT_EQ(entity.GetDeclName(), entity.GetName());
  EXPECT_EQ(EntityText(entity.GetText()), "&#38;");
  EXPECT_EQ(entity.GetKey(), 42);
  EXPECT_EQ(entity.GetOwner(), nullptr);
  EXPECT_EQ(entity.GetValue1(), nullptr);
  EXPECT_EQ(entity.GetValue2(), 0);
  EXPECT_EQ(entity.GetFlag(), 0);
  // 777 is what a number holds until it is set; the factory's entity below shows it for kind and
  // type too.
  EXPECT_EQ(entity.GetValue(), 777);
  EXPECT_EQ(entity.GetNotationName(), nullptr);
  EXPECT_EQ(entity.GetDeclarationText(nullptr), nullptr);

  // The factory returns the base type, so the cast checks the real class. The unique_ptr keeps
  // ownership, and the cast pointer is valid only as long as it lives.
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kEntity));
  auto* empty = vcast<MkEntity>(made.get());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetClassInfo(), MkEntity::ClassRecord());
  EXPECT_EQ(empty->GetKind(), 777);
  EXPECT_EQ(empty->GetEntityType(), 777);
  EXPECT_EQ(empty->GetText(), nullptr);
  EXPECT_EQ(empty->GetDeclName(), nullptr);
  EXPECT_EQ(empty->GetClassId(), 165);
}

TEST(MkEntityTest, StoredFormIsTheDeclarationThenTextKindAndType) {
  MkEntity entity(102, new MkHandle("e"), new MkHandle("txt"), MkEntity::kTypeExternal, 0);
  entity.SetValue(5);
  entity.SetValue1(MkMake<MkHandle>("/out/e.sgm"));
  entity.SetValue2(99);
  MemoryStream stream;
  // Numbers are stored low byte first, so 777 (hex 309) appears as 09 03 00 00 and kind 102 as 66
  // 00 00 00. A text is its length in four bytes and then its characters: "txt" is 03 00 00 00 74
  // 78 74.
  stream.WriteObject(&entity);
  // 33, 165; the declaration: int32 fourth value 777, name "e", no attachment, the values 5,
  // 777, 777; then the text "txt", kind 102, entity type 3.
  EXPECT_EQ(Hex(stream.Bytes()),
            "21 00 00 00 A5 00 09 03 00 00 01 00 00 00 65 FF FF FF FF 05 00 00 00 09 03 00 00 09 03 00 00 "
            "03 00 00 00 74 78 74 66 00 00 00 03 00 00 00");
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkEntity>(back.get());
  ASSERT_NE(read, nullptr);
  // Reading must use up exactly the bytes written, or an object stored after this one would be
  // read from the wrong place.
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(EntityText(read->GetDeclName()), "e");
  EXPECT_EQ(read->GetValue(), 5);
  EXPECT_EQ(EntityText(read->GetText()), "txt");
  EXPECT_EQ(read->GetKind(), 102);
  EXPECT_EQ(read->GetEntityType(), 3);
  // The generate run's bookkeeping is not stored.
  EXPECT_EQ(read->GetValue1(), nullptr);
  EXPECT_EQ(read->GetValue2(), 0);
  EXPECT_EQ(read->GetFlag(), 0);

  MkEntity textless(101, new MkHandle("t"), nullptr, 2, 0);
  MemoryStream noText;
  noText.WriteObject(&textless);
  // A null text is stored as FF FF FF FF. The pattern includes kind 101 (65) and type 2 after it,
  // because the missing attachment earlier in the record has the same four bytes but is followed
  // by other values.
  EXPECT_NE(Hex(noText.Bytes()).find("FF FF FF FF 65 00 00 00 02 00 00 00"), std::string::npos);
  std::unique_ptr<MkBasicData> noTextBack(noText.ReadObject());
  EXPECT_EQ(vcast<MkEntity>(noTextBack.get())->GetText(), nullptr);
}

TEST(MkEntityTest, TheDoneFlagFollowsTheGenerateRun) {
  MkEntity entity(101, new MkHandle("e"), nullptr, 3, 0);
  auto* path = new MkHandle("/out/e.xml");
  // Storing an output path also raises the flag to 1. The raw pointer is kept only to check
  // identity, and must not be used once the next path replaces it.
  entity.SetValue1(MkAdopt(path));
  EXPECT_EQ(entity.GetFlag(), 1);
  EXPECT_EQ(entity.GetValue1(), path);
  entity.SetValue1(MkMake<MkHandle>("/out/other.xml"));  // the previous path is deleted
  entity.SetFlag(0);
  EXPECT_EQ(entity.GetFlag(), 0);
  // Raised by hand so that the 0 below can only come from WriteDeclaration, which clears the flag
  // even when it writes nothing.
  entity.SetFlag(1);
  MemoryStream stream;
  entity.WriteDeclaration(0, 0, stream, nullptr);  // no syntax manager: nothing written
  EXPECT_EQ(entity.GetFlag(), 0);
  EXPECT_EQ(stream.Bytes(), "");
}

TEST(MkEntityTest, RenamingAndNewTextsCountAChange) {
  MkEntity entity(101, new MkHandle("old"), new MkHandle("a"), 2, 0);
  entity.Rename(new MkHandle("new"));
  EXPECT_EQ(EntityText(entity.GetName()), "new");
  EXPECT_EQ(entity.GetChangeCount(), 1);
  entity.SetText(MkMake<MkHandle>("b"));
  EXPECT_EQ(EntityText(entity.GetText()), "b");
  EXPECT_EQ(entity.GetChangeCount(), 2);
  // The new owner wraps the pointer the entity already holds. Deleting the old text before storing
  // the new one would leave the entity with a dangling pointer.
  entity.SetText(MkAdopt(entity.GetText()));  // the same text stays (and a change is counted)
  EXPECT_EQ(EntityText(entity.GetText()), "b");
  EXPECT_EQ(entity.GetChangeCount(), 3);
  entity.SetKind(103);
  entity.SetEntityType(7);
  entity.SetKey(9);
  EXPECT_EQ(entity.GetKind(), 103);
  EXPECT_EQ(entity.GetEntityType(), 7);
  EXPECT_EQ(entity.GetKey(), 9);
  // Still 3: kind, entity type and key can be set without counting a change.
  EXPECT_EQ(entity.GetChangeCount(), 3);
}

TEST(MkEntityTest, ACopyIsAPlainEntityWithItsOwnNameAndText) {
  WithNotation entity(101, new MkHandle("pic"), new MkHandle("pic.gif"), 3, 7);
  std::unique_ptr<MkEntity> copy(entity.Clone());
  // Cloning through the derived class still gives the base class, so the notation "gif" is lost
  // while kind, type and key carry over.
  EXPECT_EQ(copy->GetClassInfo(), MkEntity::ClassRecord());
  // Different pointers with equal texts: the entity and its copy can be destroyed in either order.
  EXPECT_NE(copy->GetName(), entity.GetName());
  EXPECT_NE(copy->GetText(), entity.GetText());
  EXPECT_EQ(EntityText(copy->GetName()), "pic");
  EXPECT_EQ(EntityText(copy->GetText()), "pic.gif");
  EXPECT_EQ(copy->GetKind(), 101);
  EXPECT_EQ(copy->GetEntityType(), 3);
  EXPECT_EQ(copy->GetKey(), 7);
  EXPECT_EQ(copy->GetNotationName(), nullptr);
  // A missing name or text must stay null in the copy, not become an empty handle.
  MkEntity bare(101, nullptr, nullptr, 2, 0);
  std::unique_ptr<MkEntity> bareCopy(bare.Clone());
  EXPECT_EQ(bareCopy->GetName(), nullptr);
  EXPECT_EQ(bareCopy->GetText(), nullptr);
}

class MkEntityDeclarationTest : public ::testing::Test {
 protected:
  MkEntityDeclarationTest() : sgml(1), xml(1), sgmlMgr(nullptr, &sgml, nullptr), xmlMgr(nullptr, &xml, nullptr) {}
  // Uses a fresh document and stream for each call, so the result holds one declaration only.
  // Writing also clears the entity's flag.
  std::string Declaration(MkEntity& entity, MkDocSyntaxMgr& syntax) {
    EntityDocument doc(&syntax);
    MemoryStream stream;
    entity.WriteDeclaration(0, 0, stream, &doc);
    return stream.Bytes();
  }

  // Members are built in the order declared here, whatever the initializer list says. The
  // resources come first and are destroyed last, and each syntax must precede the manager that
  // takes its address.
  syntaxtest::ProgramResources resources;
  MkDocSyntaxSGML sgml;
  MkDocSyntaxXML xml;
  MkDocSyntaxMgrSGML sgmlMgr;
  MkDocSyntaxMgrXML xmlMgr;
};

TEST_F(MkEntityDeclarationTest, APlainEntityHasNameAndTwoSeparators) {
  // The text never reaches the output, since a plain entity adds no declaration text. One
  // separator follows the name and one precedes the close, which leaves two spaces in a row.
  MkEntity entity(101, new MkHandle("e"), new MkHandle("ignored"), 2, 0);
  EXPECT_EQ(Declaration(entity, sgmlMgr), "\n<!ENTITY e  >\r");
  // XML has no markup declaration close of its own: the declaration closes with ">".
  EXPECT_EQ(Declaration(entity, xmlMgr), "\n<!ENTITY e  >\r");
}

TEST_F(MkEntityDeclarationTest, DeclarationTextAndNotationFollowTheName) {
  EntityShorthand shorthand(101, new MkHandle("co"), new MkHandle("Company"), 2, 0);
  EXPECT_EQ(Declaration(shorthand, sgmlMgr), "\n<!ENTITY co \"Company\" >\r");
  EXPECT_EQ(Declaration(shorthand, xmlMgr), "\n<!ENTITY co \"Company\" >\r");
  // The notation comes after the declaration text, as NDATA and its name; the shorthand above has
  // no notation and so no NDATA.
  WithNotation picture(101, new MkHandle("pic"), new MkHandle("pic.gif"), 3, 0);
  picture.SetFlag(1);
  EXPECT_EQ(Declaration(picture, sgmlMgr), "\n<!ENTITY pic \"pic.gif\" NDATA gif >\r");
  EXPECT_EQ(picture.GetFlag(), 0);
  // Takes the syntax manager directly, without a document or stream, and returns a handle the
  // caller must delete. The text must match what WriteDeclaration writes.
  std::unique_ptr<MkHandle> made(picture.MakeDeclaration(&xmlMgr));
  EXPECT_EQ(EntityText(made.get()), "\n<!ENTITY pic \"pic.gif\" NDATA gif >\r");
}

}  // namespace
