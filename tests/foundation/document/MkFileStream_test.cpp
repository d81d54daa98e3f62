// The file stream's read-ahead: values read across block boundaries, positions and lengths
// checked against what is left, the file given back where the reader stopped, writes and seeks
// after reading ahead. And the editor's own document format through it: the exact bytes of a
// small tree, and a document that reads back and writes again to the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkDataItem.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkOutputCodes.h"
#include "kit/core/vexception.h"
#include "kit/core/vfile.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"

namespace {

// A tree node that counts its live instances: a reader that drops one must drop its children.
constexpr std::int16_t kCountedNodeId = 30002;
class CountedNode : public MkData {
 public:
  CountedNode() { ++live; }
  ~CountedNode() override {
    DestroyIfInitialised();
    --live;
  }
  std::int16_t GetClassId() const override { return kCountedNodeId; }
  static inline int live = 0;
};
MkBasicData* MakeCountedNode() {
  return MkMakeObject<CountedNode>();
}
const bool s_countedNodeEntered = MkRegisterClassId(kCountedNodeId, &MakeCountedNode);

constexpr std::size_t kBlock = MkFileStream::kReadAhead;

std::string FileStreamTempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("varek-fs-") + std::to_string(::getpid()) + "-" + name))
      .string();
}

// A file removed when the test ends.
struct TempFile {
  explicit TempFile(const char* name) : path(FileStreamTempPath(name)) {}
  ~TempFile() { std::filesystem::remove(path); }
  std::string path;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  vfile file = vfile::OpenForWrite(path);
  file.Write(bytes.data(), bytes.size());
  file.Close();
}

std::string ReadFile(const std::string& path) {
  vfile file = vfile::Open(path);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  file.Read(bytes.data(), bytes.size());
  file.Close();
  return bytes;
}

// Bytes 0, 1, 2, ... 250, 0, 1, ...: every offset can be told by its byte.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

TEST(MkFileStreamReadAhead, ValuesAcrossBlockBoundariesReadBackAtTheirOffsets) {
  TempFile temp("values");
  // Strings shorter than a block, one exactly a block and one longer: each starts where the
  // one before it ended, so boundaries fall inside lengths, inside texts and between values.
  const std::vector<std::size_t> lengths = {0, 1, 15, 1000, kBlock - 7, kBlock, 3 * kBlock + 5, 17};
  std::vector<std::int64_t> offsets;
  {
    vfile file = vfile::OpenForWrite(temp.path);
    MkFileStream stream(&file);
    std::int64_t at = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      offsets.push_back(at);
      stream.WriteInt16(static_cast<std::int16_t>(i));
      stream.WriteString(std::string_view(Pattern(lengths[i])));
      stream.WriteInt32(static_cast<std::int32_t>(0x01020304 + i));
      at += 2 + 4 + static_cast<std::int64_t>(lengths[i]) + 4;
    }
    file.Close();
  }
  vfile file = vfile::Open(temp.path);
  MkFileStream stream(&file);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(stream.GetPosition(), offsets[i]) << i;
    EXPECT_EQ(stream.BytesLeft(), stream.GetSize() - offsets[i]) << i;
    EXPECT_EQ(stream.ReadInt16(), static_cast<std::int16_t>(i));
    std::unique_ptr<std::string> text = stream.ReadString();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(*text == Pattern(lengths[i])) << "string " << i << " of " << lengths[i] << " bytes";
    EXPECT_EQ(stream.ReadInt32(), static_cast<std::int32_t>(0x01020304 + i));
  }
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadByteValue(), 255);
  EXPECT_THROW(stream.ReadInt32(), vargumentError);
}

TEST(MkFileStreamReadAhead, ALengthBeyondTheFileIsRefusedWhateverWasReadAhead) {
  TempFile temp("length");
  std::string bytes = Pattern(100);
  // A string claiming 200 bytes where 96 are left.
  bytes[0] = static_cast<char>(200);
  bytes[1] = bytes[2] = bytes[3] = 0;
  WriteFile(temp.path, bytes);
  vfile file = vfile::Open(temp.path);
  MkFileStream stream(&file);
  EXPECT_THROW(stream.ReadString(), vargumentError);
}

TEST(MkFileStreamReadAhead, TheFileIsGivenBackWhereTheReaderStopped) {
  TempFile temp("giveback");
  const std::string bytes = Pattern(3 * kBlock);
  WriteFile(temp.path, bytes);
  vfile file = vfile::Open(temp.path);
  {
    MkFileStream stream(&file);
    char head[10];
    ASSERT_EQ(stream.ReadBytes(head, 10), 10);
  }
  // The stream read a whole block ahead; the file's next byte is still the 11th.
  EXPECT_EQ(file.Position(), 10);
  char next = 0;
  ASSERT_EQ(file.Read(&next, 1), 1u);
  EXPECT_EQ(next, bytes[10]);

  // A second stream carries on from there, across the first block's end.
  MkFileStream again(&file);
  EXPECT_EQ(again.GetPosition(), 11);
  std::string rest(kBlock + 3, '\0');
  ASSERT_EQ(again.ReadBytes(rest.data(), static_cast<std::int32_t>(rest.size())), std::int32_t(rest.size()));
  EXPECT_TRUE(rest == bytes.substr(11, rest.size()));
}

TEST(MkFileStreamReadAhead, SeeksAndWritesAfterReadingAheadTakeTheReadersPlace) {
  TempFile temp("write");
  WriteFile(temp.path, Pattern(1000));
  {
    vfile file = vfile::Open(temp.path);
    MkFileStream stream(&file);
    EXPECT_EQ(stream.ReadByteValue(), 0);
    EXPECT_EQ(stream.ReadByteValue(), 1);
    stream.WriteTextOnly(std::string_view("XY"));  // over bytes 2 and 3
    EXPECT_EQ(stream.GetPosition(), 4);
    EXPECT_EQ(stream.ReadByteValue(), 4);
    stream.Seek(501);
    EXPECT_EQ(stream.GetPosition(), 500);
    EXPECT_EQ(stream.ReadByteValue(), 500 % 251);
    stream.Seek(1);
    EXPECT_EQ(stream.ReadByteValue(), 0);
    file.Close();
  }
  std::string expected = Pattern(1000);
  expected[2] = 'X';
  expected[3] = 'Y';
  EXPECT_TRUE(ReadFile(temp.path) == expected);
}

TEST(MkFileStreamReadAhead, AFileClosedBeforeItsStreamEndsIsLeftAlone) {
  TempFile temp("closed");
  WriteFile(temp.path, Pattern(100));
  vfile file = vfile::Open(temp.path);
  auto* stream = new MkFileStream(&file);
  EXPECT_EQ(stream->ReadByteValue(), 0);
  file.Close();
  delete stream;  // must not raise from its destruction
}

// ---- the editor's own document format ---------------------------------------------------------

// The editor's file: the byte 'P', the document object, then the entity set (here none).
std::string SaveDocument(const std::string& path, MkDataDoc* document) {
  vfile file = vfile::OpenForWrite(path);
  MkFileStream stream(&file);
  stream.WriteChar('P');
  stream.WriteObject(document);
  stream.WriteObject(nullptr);
  file.Close();
  return ReadFile(path);
}

MkDataDoc* LoadDocument(const std::string& path) {
  vfile file = vfile::Open(path);
  MkFileStream stream(&file);
  stream.SetByteOrder(static_cast<std::uint8_t>(stream.ReadChar()));
  MkBasicData* object = stream.ReadObject();
  EXPECT_EQ(stream.ReadObject(), nullptr);
  EXPECT_TRUE(stream.AtEnd());
  auto* document = vcast<MkDataDoc>(object);
  if (!document && object) object->DeleteTree(0);
  return document;
}

TEST(MkEditorFormat, ASmallTreeIsStoredByteForByteAndReadsBackSo) {
  // A unit of no definition holding a text item: the units' fields, the item code, the text.
  auto* unit = new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr);
  AppendTextItem(unit, "Hi");
  UnitTree tree(unit);
  const std::string expected =
      "21 00 00 00 8E 00 01 00 00 00 "                    // unit: tag, id 142, one child
      "21 00 00 00 91 00 00 00 00 00 D5 07 00 00 00 00 "  // item: id 145, no children, kind 2005
      "5B 00 00 00 21 00 00 00 92 00 02 00 00 00 48 69 "  // code 91, text object "Hi"
      "D0 07 00 00 00 00";                                // the unit's kind 2000, no path, no values
  TempFile temp("small");
  {
    vfile file = vfile::OpenForWrite(temp.path);
    MkFileStream stream(&file);
    stream.WriteObject(unit);
    file.Close();
  }
  ASSERT_EQ(Hex(ReadFile(temp.path)), expected);
  vfile file = vfile::Open(temp.path);
  MkFileStream stream(&file);
  UnitTree back(vcast<MkDataDSU>(stream.ReadObject()));
  ASSERT_NE(back.root, nullptr);
  EXPECT_EQ(Spell(back.root), "?('Hi')");
  MemoryStream again;
  again.WriteObject(back.root);
  EXPECT_EQ(Hex(again.Bytes()), expected);
}

TEST(MkEditorFormat, ADocumentReadsBackAndWritesTheSameBytes) {
  BookDocument book;
  book.m.model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  MkDataDoc document;
  document.Init();
  document.SetDTDModel(book.m.model);
  auto* root = new MkDataDZU(MkUnitKind::kDocumentRoot, book.Book());
  MkDataDSU* sample = book.Sample();
  // Texts longer than a read-ahead block, so values straddle its ends.
  for (int i = 0; i < 3; ++i) AppendTextItem(vcast<MkDataDSU>(sample->ChildAt(2)), Pattern(kBlock + 333 * i));
  root->AddTopUnit(sample);
  document.SetRootUnit(MkAdopt(root));
  document.GetPageLayout()->SetHeaderTitle("Head");

  TempFile first("doc1");
  TempFile second("doc2");
  const std::string stored = SaveDocument(first.path, &document);
  // 'P', then the document object: tag 33, class id 141.
  ASSERT_GT(stored.size(), 7u);
  EXPECT_EQ(Hex(stored.substr(0, 7)), "50 21 00 00 00 8D 00");
  // Nothing follows the entity set's null object.
  EXPECT_EQ(Hex(stored.substr(stored.size() - 4)), "16 00 00 00");

  MkDataDoc* read = LoadDocument(first.path);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetRootUnit(), nullptr);
  MkEddMgr manager(read->GetDTDModel());
  read->GetRootUnit()->BindDefinitions(&manager);
  EXPECT_EQ(Spell(read->GetRootUnit()), Spell(document.GetRootUnit()));
  // Every byte value stands in the texts, control characters too, which XML can not hold: the
  // SGML text compares them.
  EXPECT_EQ(Generated(read, MkOutputCode::kSGML), Generated(&document, MkOutputCode::kSGML));
  // Saved again, everything up to the DTD model is the same bytes: the units with their kinds,
  // paths, values and texts, the version, the page layout. (The model itself is the DTD
  // model's own to keep.)
  const std::string again = SaveDocument(second.path, read);
  MemoryStream model;
  model.WriteObject(document.GetDTDModel());
  ASSERT_GT(stored.size(), model.Bytes().size() + 4);
  const std::size_t before = stored.size() - model.Bytes().size() - 4;
  ASSERT_GE(again.size(), before);
  EXPECT_TRUE(again.substr(0, before) == stored.substr(0, before)) << "the second save differs";
  read->DeleteTree(0);
}

// A unit's attribute place or an item's data place holding a tree node instead: the node is
// dropped with its children, which a plain delete of the node left behind.
TEST(MkEditorFormat, ATreeWhereAValueBelongsIsDroppedWithItsChildren) {
  ASSERT_TRUE(s_countedNodeEntered);
  auto* node = MkMake<CountedNode>().release();
  for (int i = 0; i < 3; ++i) {
    auto* child = MkMake<CountedNode>().release();
    node->AppendChild(child);
  }
  MemoryStream holder;
  holder.WriteObject(node);
  const std::string tree = holder.Bytes();
  node->DeleteTree(0);
  ASSERT_EQ(CountedNode::live, 0);

  // A unit: no children, kind 2000, no path, one attribute value that is the tree.
  MemoryStream unit(FromHex("21 00 00 00 8E 00 00 00 00 00 D0 07 00 00 01 00") + tree);
  MkBasicData* read = unit.ReadObject();
  ASSERT_NE(read, nullptr);
  read->DeleteTree(0);
  EXPECT_EQ(CountedNode::live, 0);

  // An item: no children, kind 2005, no path, no values, code 91, the tree as its data.
  MemoryStream item(FromHex("21 00 00 00 91 00 00 00 00 00 D5 07 00 00 00 00 5B 00 00 00") + tree);
  read = item.ReadObject();
  ASSERT_NE(read, nullptr);
  read->DeleteTree(0);
  EXPECT_EQ(CountedNode::live, 0);
}

}  // namespace
