// The object stream: stored forms byte for byte, byte order, round trips through file and
// string streams, damaged streams, and the record and map layers.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkData.h"
#include "foundation/base/MkDataUSF.h"
#include "foundation/base/MkFileStream.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkHandleStream.h"
#include "foundation/base/MkObjectFactory.h"
#include "kit/core/vassert.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/base/MkStream.h"
#include "foundation/base/MkVersion.h"
#include "kit/core/vexception.h"
#include "kit/core/vfile.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vsentinel.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

// A tree node that counts the live instances, so that a failed read can be seen to leave none.
constexpr std::int16_t kCountedId = 30001;

class StreamCountedNode : public MkData {
 public:
  StreamCountedNode() { ++live; }
  ~StreamCountedNode() override {
    // Called while the object is still a StreamCountedNode: once this body ends, virtual calls
    // resolve to MkData's versions.
    DestroyIfInitialised();
    --live;
  }
  std::int16_t GetClassId() const override { return kCountedId; }
  static inline int live = 0;
};

// The stream holds only a class id, so reading needs a function like this one to turn the id into
// an object.
MkBasicData* MakeCounted() {
  return MkMakeObject<StreamCountedNode>();
}
// The flag exists so that the registration can run as an initialiser, ahead of the tests. The test
// that relies on it asserts the flag first.
const bool s_countedEntered = MkRegisterClassId(kCountedId, &MakeCounted);

std::string Written(MkBasicData* object) {
  MemoryStream stream;
  stream.WriteObject(object);
  return Hex(stream.Bytes());
}

// Deletes what a read answered.
struct Deleter {
  // Uses DeleteTree and not plain delete, so that a tree read back goes together with its
  // children.
  void operator()(MkBasicData* object) const {
    if (object) object->DeleteTree(0);
  }
};
using StreamOwned = std::unique_ptr<MkBasicData, Deleter>;

StreamOwned ReadBack(const std::string& bytes) {
  MemoryStream stream(bytes);
  return StreamOwned(stream.ReadObject());
}

// The process id in the name keeps test runs that go on at the same time from sharing a file;
// within one run the name given must differ.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("varek-fE-") + std::to_string(::getpid()) + "-" + name))
      .string();
}

}  // namespace

// ---- stored forms ---------------------------------------------------------------------------

TEST(MkStreamForms, ValuesAndStringsAreStoredLittleEndianWithoutPadding) {
  struct Case {
    const char* what;
    void (*write)(MkStream&);
    const char* hex;
  };
  // A null string is stored as length -1 and an empty one as length 0, so the two stay distinct. A
  // null object is its tag alone, without a class id. Asked for the class id of null, the stream
  // writes 9999, which is 0x270F and so 0F 27.
  const Case cases[] = {
      {"byte", [](MkStream& s) { s.WriteByte(0xFE); }, "FE"},
      {"char", [](MkStream& s) { s.WriteChar('P'); }, "50"},
      {"int16", [](MkStream& s) { s.WriteInt16(-2); }, "FE FF"},
      {"int16 250", [](MkStream& s) { s.WriteInt16(250); }, "FA 00"},
      {"int32", [](MkStream& s) { s.WriteInt32(0x01020304); }, "04 03 02 01"},
      {"int", [](MkStream& s) { s.WriteInt(-1); }, "FF FF FF FF"},
      {"null string", [](MkStream& s) { s.WriteString(static_cast<const std::string*>(nullptr)); },
       "FF FF FF FF"},
      {"empty string", [](MkStream& s) { s.WriteString(std::string_view()); }, "00 00 00 00"},
      {"string", [](MkStream& s) { s.WriteString(std::string_view("ab")); }, "02 00 00 00 61 62"},
      {"string with 255", [](MkStream& s) { s.WriteString(std::string_view("\xFF", 1)); },
       "01 00 00 00 FF"},
      {"null object", [](MkStream& s) { s.WriteObject(nullptr); }, "16 00 00 00"},
      {"class id of null", [](MkStream& s) { s.WriteClassId(nullptr); }, "0F 27"},
  };
  for (const Case& c : cases) {
    MemoryStream stream;
    c.write(stream);
    EXPECT_EQ(Hex(stream.Bytes()), c.hex) << c.what;
  }
}

// 2 GiB of address space that reads as zero bytes and takes no memory until read: a text too
// long for the stream's 32-bit counts, without making one.
class HugeText {
 public:
  // 2^31 is 2147483648, one more than the largest signed 32-bit count, so it is the smallest size
  // that must be refused. The cast comes before the shift because the result would not fit an int.
  static constexpr std::size_t kSize = std::size_t(1) << 31;
  // A failed mapping gives MAP_FAILED, which is not null, so Ok has to be checked before View is
  // used.
  HugeText() : m_bytes(::mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
  ~HugeText() {
    if (Ok()) ::munmap(m_bytes, kSize);
  }
  // A copy would unmap the same range a second time.
  HugeText(const HugeText&) = delete;
  HugeText& operator=(const HugeText&) = delete;
  bool Ok() const { return m_bytes != MAP_FAILED; }
  std::string_view View() const { return {static_cast<const char*>(m_bytes), kSize}; }

 private:
  void* m_bytes;
};

TEST(MkStreamForms, ATextOf2GiBOrMoreIsRefusedNotCut) {
  HugeText huge;
  ASSERT_TRUE(huge.Ok());
  const struct {
    const char* name;
    std::function<void(MkStream&, std::string_view)> write;
  } cases[] = {
      {"counted string", [](MkStream& s, std::string_view t) { s.WriteString(t); }},
      {"text alone", [](MkStream& s, std::string_view t) { s.WriteTextOnly(t); }},
      {"text field", [](MkStream& s, std::string_view t) { s.WriteTextField(t, kMkTermCRLF); }},
  };
  for (const auto& c : cases) {
    MemoryStream out;
    try {
      c.write(out, huge.View());
      ADD_FAILURE() << c.name << ": written";
    } catch (const vargumentError& error) {
      EXPECT_EQ(error.Code(), 777) << c.name;
      EXPECT_NE(error.Text().find("2147483648 bytes is too long to store"), std::string::npos) << error.Text();
    }
    // The length must be checked before the first byte goes out. A count or part of the text left
    // behind would damage whatever is written next.
    EXPECT_EQ(out.Bytes().size(), 0u) << c.name;
  }
}

TEST(MkStreamForms, ObjectsAreTagClassIdAndFields) {
  MkVersion five(5);
  MkVersion current(kMkCurrentVersion);
  MkHandle text("ab");
  MkHandle none(nullptr);
  MkHandle empty("");
  MkPairInt pair(1003, 42);
  MkData leaf(nullptr, nullptr);
  MkDataUSF usf;
  usf.Init();
  MkSharedData shared;
  shared.Init();

  // Each form is the tag, the 16-bit class id and the fields. In the lines below BA 00 is 186, BE
  // 00 is 190 and 8C 00 is 140, and the pair's 1003 is 0x3EB, stored as EB 03 00 00.
  EXPECT_EQ(Written(&five), "21 00 00 00 FA 00 05 00 00 00");
  EXPECT_EQ(Written(&current), "21 00 00 00 FA 00 57 30 31 61");
  EXPECT_EQ(Written(&text), "21 00 00 00 BA 00 02 00 00 00 61 62");
  EXPECT_EQ(Written(&none), "21 00 00 00 BA 00 FF FF FF FF");
  EXPECT_EQ(Written(&empty), "21 00 00 00 BA 00 00 00 00 00");
  EXPECT_EQ(Written(&pair), "21 00 00 00 BE 00 EB 03 00 00 2A 00 00 00");
  EXPECT_EQ(Written(&leaf), "21 00 00 00 8C 00 00 00 00 00");
  // This class and MkSharedData both store the id 218 and no fields, so their bytes are the same
  // and a reader cannot tell which one was written.
  EXPECT_EQ(Written(&usf), "21 00 00 00 DA 00");
  EXPECT_EQ(Written(&shared), "21 00 00 00 DA 00");
}

TEST(MkStreamForms, ATreeIsCountThenChildrenDepthFirst) {
  auto* root = new MkData(nullptr, nullptr);
  auto* inner = new MkData(root, nullptr);
  root->AppendChild(inner);
  auto* leaf = new MkData(inner, nullptr);
  inner->AppendChild(leaf);
  auto* second = new MkData(root, nullptr);
  root->AppendChild(second);

  // Nothing marks the end of a node. A reader knows where the children stop only from the count,
  // so the count must agree with the number of objects that follow, null objects included.
  EXPECT_EQ(Written(root),
            "21 00 00 00 8C 00 02 00 00 00 "         // root, 2 children
            "21 00 00 00 8C 00 01 00 00 00 "         // inner, 1 child
            "21 00 00 00 8C 00 00 00 00 00 "         // leaf
            "21 00 00 00 8C 00 00 00 00 00");        // second
  root->DeleteTree(0);
}

TEST(MkStreamForms, AnObjectWhoseClassIdBuildsNothingIsStoredAsTheNullObject) {
  // MkBasicData answers 9999: written in full it could not be read past.
  MkBasicData plain;
  plain.Init();
  MemoryStream stream;
  stream.WriteObject(&plain);
  stream.WriteInt32(7);
  // Only the four-byte null tag stands for the object. The 7 therefore begins at offset 4, just
  // where reading goes on after the null.
  EXPECT_EQ(Hex(stream.Bytes()), "16 00 00 00 07 00 00 00");
  EXPECT_EQ(stream.ReadObject(), nullptr);
  EXPECT_EQ(stream.ReadInt32(), 7);
}

// ---- reading --------------------------------------------------------------------------------

TEST(MkStreamRead, StoredFormsReadBack) {
  // FromHex ignores blanks, so the wider gaps only set the fields apart. C8 is the byte 200 read
  // last.
  MemoryStream stream(FromHex("FE FF  04 03 02 01  FF FF FF FF  00 00 00 00  02 00 00 00 61 62  C8"));
  EXPECT_EQ(stream.ReadInt16(), -2);
  EXPECT_EQ(stream.ReadInt32(), 0x01020304);
  // Length -1 answers null, while the length 0 after it answers a string that exists and is empty.
  EXPECT_EQ(stream.ReadString(), nullptr);
  auto empty = stream.ReadString();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(*empty, "");
  EXPECT_EQ(*stream.ReadString(), "ab");
  EXPECT_EQ(stream.ReadByteValue(), 200);
  EXPECT_TRUE(stream.AtEnd());
  // Past the end a byte read answers 255 and does not raise. A stored 255 looks the same, so only
  // AtEnd tells them apart.
  EXPECT_EQ(stream.ReadByteValue(), 255);
}

TEST(MkStreamRead, TheNullObjectTakesFourBytes) {
  MemoryStream stream(FromHex("16 00 00 00 2A 00 00 00"));
  EXPECT_EQ(stream.ReadObject(), nullptr);
  EXPECT_EQ(stream.GetPosition(), 4);
  EXPECT_EQ(stream.ReadInt32(), 42);
}

TEST(MkStreamRead, SwappedOrderTurns16And32BitValuesButNotStringBytes) {
  // The tag, the id and the string length are turned, so 00 00 00 02 is a length of 2, but the
  // bytes 61 62 stay in place. The null length -1 is the same in either order.
  MemoryStream stream(FromHex("00 00 00 21  00 FA  00 00 00 02 61 62  FF FF FF FF  7F"));
  stream.SetByteOrder(kMkSwappedOrder);
  EXPECT_EQ(stream.ReadInt32(), 33);
  EXPECT_EQ(stream.ReadInt16(), 250);
  EXPECT_EQ(*stream.ReadString(), "ab");
  EXPECT_EQ(stream.ReadString(), nullptr);
  EXPECT_EQ(stream.ReadByteValue(), 0x7F);
}

TEST(MkStreamRead, AnyOtherOrderFlagReadsTheStoredOrder) {
  MemoryStream stream(FromHex("21 00 00 00"));
  // Only kMkSwappedOrder turns values; another flag is accepted and has no effect.
  stream.SetByteOrder('P');
  EXPECT_EQ(stream.ReadInt32(), 33);
}

TEST(MkStreamRead, WritingNeverSwaps) {
  MemoryStream stream;
  // The order applies to reading alone, so this stream would not read its own output back
  // correctly: 33, written as 21 00 00 00, would come back as 0x21000000.
  stream.SetByteOrder(kMkSwappedOrder);
  stream.WriteInt32(33);
  stream.WriteInt16(250);
  EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 FA 00");
}

TEST(MkStreamRead, ASwappedObjectReadsBack) {
  // The tag, the class id and the version's own field are all turned, because each goes through
  // the same integer reads.
  MemoryStream stream(FromHex("00 00 00 21 00 FA 00 00 00 05"));
  stream.SetByteOrder(kMkSwappedOrder);
  StreamOwned object(stream.ReadObject());
  auto* version = vcast<MkVersion>(object.get());
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetValue(), 5);
}

// ---- damaged streams ------------------------------------------------------------------------

TEST(MkStreamDamaged, ReadsFailInOrderWithTheOperationAndOffset) {
  struct Case {
    const char* what;
    const char* hex;
    // Each of these pieces must occur somewhere in the error text.
    std::vector<const char*> inText;
  };
  // Offsets count from 0 and name the start of the item that could not be used: the tag at 0, the
  // class id at 4, a string length at 6. In the damaged tree the second child's tag is at 14,
  // after 4 bytes of tag, 2 of id, 4 of count and a 4-byte null child. Id 300 is 0x012C, stored as
  // 2C 01. A huge child count fails when the data runs out, not by its size.
  const Case cases[] = {
      {"unknown class id", "21 00 00 00 2C 01 05 00 00 00",
       {"MkStream::ReadNewObject", "unknown class id 300", "offset 4"}},
      {"class id 9999", "21 00 00 00 0F 27", {"unknown class id 9999"}},
      {"negative class id", "21 00 00 00 FF FF", {"unknown class id -1"}},
      {"written but unbuildable id", "21 00 00 00 C9 00", {"unknown class id 201"}},
      {"unknown tag", "07 00 00 00", {"MkStream::ReadObject", "unknown tag 7", "offset 0"}},
      {"tag of an empty string", "00 00 00 00", {"unknown tag 0"}},
      {"truncated tag", "21 00", {"MkStream::ReadInt32", "data ends"}},
      {"no class id", "21 00 00 00", {"MkStream::ReadInt16", "data ends at offset 4"}},
      {"truncated field", "21 00 00 00 FA 00 05 00", {"MkStream::ReadInt32", "data ends"}},
      {"huge string length", "21 00 00 00 BA 00 FF FF FF 7F 61",
       {"MkStream::ReadString", "length 2147483647", "offset 6", "exceeds the 1 bytes left"}},
      {"string longer than the data", "21 00 00 00 BA 00 03 00 00 00 61 62", {"exceeds the 2 bytes left"}},
      {"negative string length", "21 00 00 00 BA 00 FE FF FF FF", {"bad length -2", "offset 6"}},
      {"bad tag inside a tree", "21 00 00 00 8C 00 02 00 00 00 16 00 00 00 05 00 00 00",
       {"unknown tag 5", "offset 14"}},
      {"truncated tree", "21 00 00 00 8C 00 03 00 00 00 16 00 00 00", {"data ends at offset 14"}},
      {"huge child count", "21 00 00 00 8C 00 FF FF FF 7F 16 00 00 00", {"data ends at offset 14"}},
  };
  for (const Case& c : cases) {
    MemoryStream stream(FromHex(c.hex));
    try {
      // Held by an owner so that a read that wrongly succeeds still frees its object. ADD_FAILURE
      // then lets the loop go on with the remaining cases.
      StreamOwned object(stream.ReadObject());
      ADD_FAILURE() << c.what << ": read without a raise";
    } catch (const vargumentError& e) {
      EXPECT_EQ(e.Code(), 777) << c.what;
      for (const char* part : c.inText)
        EXPECT_NE(e.Text().find(part), std::string::npos) << c.what << ": \"" << e.Text() << "\"";
    }
  }
}

TEST(MkStreamDamaged, AFailedReadLeavesNoObjectBehind) {
  // Without the registration the first id would already be unknown, and the count of 0 below would
  // prove nothing.
  ASSERT_TRUE(s_countedEntered);
  // A counted node holding two counted children, then a third child with an unknown id.
  std::string bytes = FromHex("21 00 00 00 31 75 03 00 00 00"
                              "21 00 00 00 31 75 00 00 00 00"
                              "21 00 00 00 31 75 01 00 00 00"
                              "  21 00 00 00 31 75 00 00 00 00"
                              "21 00 00 00 2C 01");
  MemoryStream stream(bytes);
  // When the third child fails, the root, two children and a grandchild have been built.
  // ReadObject returns nothing to the caller, so the reader itself has to delete all four.
  EXPECT_THROW(stream.ReadObject(), vargumentError);
  EXPECT_EQ(StreamCountedNode::live, 0);

  // The same without the damage reads four nodes.
  std::string good = bytes.substr(0, bytes.size() - 6) + FromHex("16 00 00 00");
  // The six bytes cut off are the tag and id of the bad child. The null object in their place
  // still satisfies the root's count of three, but adds no node, so four are alive.
  StreamOwned root = ReadBack(good);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(StreamCountedNode::live, 4);
  root.reset();
  EXPECT_EQ(StreamCountedNode::live, 0);
}

TEST(MkStreamDamaged, NestingIsBounded) {
  // Each level: tag, the id of MkData, a child count of 1.
  std::string level = FromHex("21 00 00 00 8C 00 01 00 00 00");
  std::string bytes;
  // Goes five levels past the bound. The innermost node announces a child that is not there, so
  // the test looks at the error text to be sure that the depth stopped the read and not the end of
  // the data.
  for (int i = 0; i < kMkMaxObjectDepth + 5; ++i) bytes += level;
  MemoryStream stream(bytes);
  try {
    StreamOwned object(stream.ReadObject());
    ADD_FAILURE() << "read without a raise";
  } catch (const vargumentError& e) {
    EXPECT_NE(e.Text().find("nested deeper"), std::string::npos) << e.Text();
  }

  // Just inside the bound reads.
  std::string inside;
  // One level fewer than the bound, plus the childless node added below, nests exactly
  // kMkMaxObjectDepth objects.
  for (int i = 0; i < kMkMaxObjectDepth - 1; ++i) inside += level;
  inside += FromHex("21 00 00 00 8C 00 00 00 00 00");
  EXPECT_NE(ReadBack(inside), nullptr);
}

// ---- round trips ----------------------------------------------------------------------------

namespace {

// A root with a nested node, a null child (skipped on reading) and a second leaf; a string, a
// version and a pair written behind it.
void WriteSample(MkStream& stream) {
  auto* root = new MkData(nullptr, nullptr);
  auto* inner = new MkData(root, nullptr);
  root->AppendChild(inner);
  inner->AppendChild(new MkData(inner, nullptr));
  root->AppendChild(new MkData(root, nullptr));
  stream.WriteObject(root);
  // The tree is deleted as soon as it is written, so the checks can rest only on the stored bytes.
  root->DeleteTree(0);

  // Holds a comma, the byte 255 and a line end, which have a meaning in the record layer. The
  // object layer stores a length first, so they pass through as plain data. The explicit 6 counts
  // these characters.
  MkHandle name(std::string_view("a,b\xFF\r\n", 6));
  MkVersion version(kMkCurrentVersion);
  MkPairInt pair(1003, 42);
  MkHandle none(nullptr);
  stream.WriteObject(&name);
  stream.WriteObject(&version);
  stream.WriteObject(&pair);
  stream.WriteObject(&none);
  stream.WriteObject(nullptr);
}

// Must read in exactly the order in which WriteSample writes, since each object starts where the
// one before it ended. A failed ASSERT leaves this function only, not the test that called it.
void CheckSample(MkStream& stream) {
  StreamOwned root(stream.ReadObject());
  auto* data = vcast<MkData>(root.get());
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->ChildCount(), 2);
  EXPECT_EQ(data->ChildAt(1)->ChildCount(), 1);
  // The parent is not part of the stored form, so reading has to set this link itself.
  EXPECT_EQ(data->ChildAt(1)->GetParent(), data);
  EXPECT_EQ(data->ChildAt(2)->ChildCount(), 0);

  StreamOwned name(stream.ReadObject());
  ASSERT_NE(vcast<MkHandle>(name.get()), nullptr);
  EXPECT_EQ(*vcast<MkHandle>(name.get())->GetText(), std::string("a,b\xFF\r\n", 6));

  StreamOwned version(stream.ReadObject());
  ASSERT_NE(vcast<MkVersion>(version.get()), nullptr);
  EXPECT_EQ(vcast<MkVersion>(version.get())->GetValue(), kMkCurrentVersion);

  StreamOwned pair(stream.ReadObject());
  ASSERT_NE(pair, nullptr);
  // Checked before the static_cast, since a pair has no class record of its own to test by.
  ASSERT_EQ(pair->GetClassId(), 190);
  EXPECT_TRUE(static_cast<MkPairInt*>(pair.get())->Equals(1003, 42));

  // A string written with no text reads back with an empty one.
  StreamOwned none(stream.ReadObject());
  ASSERT_NE(vcast<MkHandle>(none.get()), nullptr);
  ASSERT_NE(vcast<MkHandle>(none.get())->GetText(), nullptr);
  EXPECT_EQ(vcast<MkHandle>(none.get())->Length(), 0);

  EXPECT_EQ(stream.ReadObject(), nullptr);
  EXPECT_TRUE(stream.AtEnd());
}

}  // namespace

TEST(MkStreamRoundTrip, ThroughAFileStream) {
  std::string path = TempPath("roundtrip");
  {
    vfile file = vfile::OpenForWrite(path);
    MkFileStream stream(&file);
    WriteSample(stream);
    // Closed before the file is opened again, so that everything written is there to read.
    file.Close();
  }
  vfile file = vfile::Open(path);
  MkFileStream stream(&file);
  EXPECT_EQ(stream.GetPosition(), 0);
  CheckSample(stream);
  // Nothing is left over: the objects read took up the whole file.
  EXPECT_EQ(stream.GetPosition(), stream.GetSize());
  file.Close();
  std::filesystem::remove(path);
}

TEST(MkStreamRoundTrip, ThroughAStringStream) {
  MemoryStream bytes;
  WriteSample(bytes);
  // Declared before the stream, so the handle outlives the reader that was given its address.
  MkHandle handle(bytes.Bytes());
  MkHandleStream stream(&handle);
  CheckSample(stream);
}

TEST(MkStreamRoundTrip, EveryClassIdTheFactoryBuildsReadsBackAsItsClass) {
  // Walks every class id from 0 up. The counter is an int because a 16-bit one could not go past
  // 32767 to end the loop.
  for (int id = 0; id < 32768; ++id) {
    if (!MkBuildsClassId(static_cast<std::int16_t>(id))) continue;
    StreamOwned made(MkCreateObjectById(static_cast<std::int16_t>(id)));
    ASSERT_NE(made, nullptr) << id;
    MemoryStream stream;
    stream.WriteObject(made.get());
    StreamOwned back(stream.ReadObject());
    // Shows that the object reads exactly as many bytes as it writes. One that left some over
    // would throw off everything stored behind it.
    EXPECT_TRUE(stream.AtEnd()) << id;
    if (!back) {
      // Only an object that answers an id that builds nothing is stored as the null object.
      EXPECT_FALSE(MkBuildsClassId(made->GetClassId())) << id;
      continue;
    }
    // Compared with the id the object answers, not with the loop's id, because an object may be
    // built under one id and answer another.
    EXPECT_EQ(back->GetClassId(), made->GetClassId()) << id;
    EXPECT_EQ(back->GetClassInfo(), made->GetClassInfo()) << id;
  }
}

TEST(MkStreamRoundTrip, AUsfReadsBackAsSharedData) {
  MkDataUSF usf;
  usf.Init();
  MemoryStream stream;
  stream.WriteObject(&usf);
  StreamOwned back(stream.ReadObject());
  ASSERT_NE(back, nullptr);
  // Both classes store the id 218, and the factory builds the shared data class for it, so the
  // more specific class is lost in a round trip.
  EXPECT_EQ(back->GetClassInfo(), MkSharedData::ClassRecord());
}

// ---- the file stream ------------------------------------------------------------------------

TEST(MkFileStreamTest, AnEmptyFileIsAtItsEndAtOnce) {
  std::string path = TempPath("empty");
  vfile::OpenForWrite(path).Close();
  vfile file = vfile::Open(path);
  MkFileStream stream(&file);
  EXPECT_TRUE(stream.AtEnd());
  // At the end a character read answers 255 and a record field is empty, but a typed read such as
  // ReadInt32 raises.
  EXPECT_EQ(stream.ReadChar(), static_cast<char>(255));
  EXPECT_EQ(stream.ReadRecordText(), "");
  EXPECT_THROW(stream.ReadInt32(), vargumentError);
  file.Close();
  std::filesystem::remove(path);
}

TEST(MkFileStreamTest, PositionsCountFromZeroAndSeekFromOne) {
  std::string path = TempPath("seek");
  {
    vfile file = vfile::OpenForWrite(path);
    MkFileStream stream(&file);
    stream.WriteTextOnly(std::string_view("abcd"));
    file.Close();
  }
  vfile file = vfile::Open(path);
  MkFileStream stream(&file);
  EXPECT_EQ(stream.GetSize(), 4);
  // Seek takes a place counted from 1 while GetPosition answers from 0, so Seek(3) gives position
  // 2 and the next character is 'c'. Passing a position straight back to Seek would land one byte
  // too early.
  stream.Seek(3);
  EXPECT_EQ(stream.GetPosition(), 2);
  EXPECT_EQ(stream.ReadChar(), 'c');
  EXPECT_EQ(stream.ReadChar(), 'd');
  EXPECT_TRUE(stream.AtEnd());
  file.Close();
  std::filesystem::remove(path);
}

// ---- the string stream's character reads ----------------------------------------------------

TEST(MkHandleStreamTest, CharacterReadsAndTheirEndFlags) {
  MkHandle handle("ab");
  MkHandleStream stream(&handle);
  // Starts at neither 0 nor 1, so a call that failed to set the flag would be noticed.
  int atEnd = -1;
  // This stream counts its positions from 1, unlike the file stream, which starts at 0.
  EXPECT_EQ(stream.GetPosition(), 1);
  EXPECT_EQ(stream.GetSize(), 2);
  // There is nothing before the first character, which is reported like the end: 255 with the flag
  // set.
  EXPECT_EQ(stream.PreviousChar(atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(stream.ReadNextCharChecked(atEnd), 'a');
  EXPECT_EQ(atEnd, 0);
  EXPECT_EQ(stream.PreviousChar(atEnd), 'a');
  EXPECT_EQ(atEnd, 0);
  EXPECT_EQ(stream.GetPosition(), 2);
  // Looks without moving: the position stays at 2, and the next read gives the same 'b'.
  EXPECT_EQ(stream.CharAtChecked(2, atEnd), 'b');
  EXPECT_EQ(atEnd, 0);
  EXPECT_EQ(stream.CharAtChecked(0, atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(stream.CharAtChecked(3, atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(stream.ReadNextChar(), 'b');
  EXPECT_EQ(stream.ReadNextCharChecked(atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  // The position stops one past the length: a further read at the end of two characters leaves it
  // at 3.
  EXPECT_EQ(stream.GetPosition(), 3);
  EXPECT_EQ(stream.PreviousChar(atEnd), 'b');
  EXPECT_TRUE(stream.AtEnd());
  // Beyond the end even a valid index answers the end.
  EXPECT_EQ(stream.CharAtChecked(1, atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  stream.Seek(1);
  EXPECT_EQ(stream.ReadNextChar(), 'a');
  // A position before the text reads nothing, typed reads included.
  stream.Seek(-4);
  EXPECT_EQ(stream.ReadNextCharChecked(atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(stream.ReadByteValue(), 255);
  // Character and byte reads answer 255 from here, but a 16-bit value cannot be put together from
  // nothing, so this raises.
  EXPECT_THROW(stream.ReadInt16(), vargumentError);
}

TEST(MkHandleStreamTest, AByte255IsDataNotTheEnd) {
  MkHandle handle(std::string_view("\xFF", 1));
  MkHandleStream stream(&handle);
  int atEnd = -1;
  // Both reads answer 255. Only the flag separates the stored byte from the end, so callers must
  // test the flag and not the value.
  EXPECT_EQ(stream.ReadNextCharChecked(atEnd), 255);
  EXPECT_EQ(atEnd, 0);
  EXPECT_EQ(stream.ReadNextCharChecked(atEnd), 255);
  EXPECT_EQ(atEnd, 1);
}

TEST(MkHandleStreamTest, WithoutAStringThereIsNothingToRead) {
  // A null handle acts as an empty text: the size is 0 and the stream is at its end at once.
  MkHandleStream stream(nullptr);
  int atEnd = -1;
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_EQ(stream.ReadNextCharChecked(atEnd), 255);
  EXPECT_EQ(atEnd, 1);
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_THROW(stream.ReadObject(), vargumentError);
}

// ---- the record layer -----------------------------------------------------------------------

namespace {

struct RecordCase {
  const char* what;
  std::string text;
  std::vector<std::pair<std::int32_t, std::string>> records;
  std::string rest;  // the next field after the records
};

// A field ends at a comma or a line end, and empty fields are passed over: in "102,\r\n103,7" the
// value of 102 becomes "103" and the 7 is left as the rest. A field that opens with '*' is
// skipped, so "100,*abc,def" gives "def". A code that is not a number reads as -7777. The literals
// split after \xFF keep the compiler from taking the following b as another hex digit.
std::vector<RecordCase> RecordCases() {
  return {
      {"two records", "100,+++\r\n101,Body\r\n", {{100, "+++"}, {101, "Body"}}, ""},
      {"comment line", "*note\r\n9999,x", {{9999, "x"}}, ""},
      {"comment value", "100,*abc,def", {{100, "def"}}, ""},
      {"empty value skipped", "102,\r\n103,7", {{102, "103"}}, "7"},
      {"comma in a value", "100,a,b\r\n", {{100, "a"}}, "b"},
      {"line feeds are skipped", "1\n0\n0,a\nb\r\n", {{100, "ab"}}, ""},
      {"negative code", "-5,x\r\n", {{-5, "x"}}, ""},
      {"code not a number", "abc,x\r\n", {{-7777, "x"}}, ""},
      {"255 inside a value", "100,a\xFF" "b\r\n101,c\r\n", {{100, "a\xFF" "b"}, {101, "c"}}, ""},
      {"255 as a whole value", "100,\xFF\r\n101,c", {{100, "\xFF"}, {101, "c"}}, ""},
      {"255 at the very end", "100,x\xFF", {{100, "x\xFF"}}, ""},
      {"no line end at the end", "7,last", {{7, "last"}}, ""},
  };
}

void CheckRecords(MkStream& stream, const RecordCase& c) {
  for (const auto& [code, text] : c.records) {
    MkRecord record;
    EXPECT_TRUE(stream.ReadRecord(record)) << c.what;
    EXPECT_EQ(record.code, code) << c.what;
    EXPECT_EQ(record.text, text) << c.what;
  }
  EXPECT_EQ(stream.ReadRecordText(), c.rest) << c.what;
  // Then the end, told by an empty field and a failed record.
  EXPECT_EQ(stream.ReadRecordText(), "") << c.what;
  // The end and an unreadable number give the same answer, so this value alone does not prove that
  // the data is finished.
  EXPECT_EQ(stream.ReadRecordInt(), kMkBadNumber) << c.what;
  MkRecord record;
  EXPECT_FALSE(stream.ReadRecord(record)) << c.what;
}

}  // namespace

TEST(MkStreamRecords, ReadFromAStringStream) {
  for (const RecordCase& c : RecordCases()) {
    MkHandle handle(c.text);
    MkHandleStream stream(&handle);
    CheckRecords(stream, c);
  }
}

TEST(MkStreamRecords, ReadFromAFileStream) {
  std::string path = TempPath("records");
  for (const RecordCase& c : RecordCases()) {
    {
      vfile file = vfile::OpenForWrite(path);
      // Written as raw bytes, since several of these texts could not be produced by WriteRecord.
      file.Write(c.text.data(), c.text.size());
      file.Close();
    }
    vfile file = vfile::Open(path);
    MkFileStream stream(&file);
    CheckRecords(stream, c);
    file.Close();
  }
  std::filesystem::remove(path);
}

TEST(MkStreamRecords, WrittenRecordsReadBack) {
  const std::vector<std::pair<std::int32_t, std::string>> records = {
      {100, "Body"}, {-3, "a b"}, {9002, "x*y"}, {701, "\xFF\xFE"}, {0, "0"}};
  MemoryStream stream;
  for (const auto& [code, text] : records) EXPECT_TRUE(stream.WriteRecord(code, text));
  // A record is the code, a comma, the value and CR LF. The '*' in "x*y" is allowed because only
  // one at the front marks a comment.
  EXPECT_EQ(stream.Bytes(), "100,Body\r\n-3,a b\r\n9002,x*y\r\n701,\xFF\xFE\r\n0,0\r\n");
  for (const auto& [code, text] : records) {
    MkRecord record;
    ASSERT_TRUE(stream.ReadRecord(record));
    EXPECT_EQ(record.code, code);
    EXPECT_EQ(record.text, text);
  }
  MkRecord record;
  EXPECT_FALSE(stream.ReadRecord(record));
}

TEST(MkStreamRecords, AValueThatWouldReadBackDifferentlyIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Each of these would change on reading: an empty value is skipped, a comma or carriage return
  // ends the field early, a line feed is dropped, and a leading '*' turns the value into a
  // comment.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"comma", "a,b", "comma"},
      {"carriage return", "a\rb", "line end"},
      {"line feed", "a\nb", "line end"},
      {"comment mark", "*x", "'*'"},
  };
  for (const Case& c : cases) {
    vscriptedInteraction script;
    // The script takes the message the refusal shows while this scope lasts, so the expectation
    // has to be set before WriteRecord is called.
    vscriptedInteraction::Scope scope(script);
    script.ExpectMessage(c.reason);
    MemoryStream stream;
    EXPECT_FALSE(stream.WriteRecord(42, c.text)) << c.what;
    // The whole value is checked before the code goes out, so a refusal leaves no half record.
    EXPECT_EQ(stream.Bytes(), "") << c.what;
    EXPECT_EQ(script.Verify(), "") << c.what;
    ASSERT_EQ(script.Log().size(), 1u) << c.what;
    EXPECT_EQ(script.Log()[0].title, "VAREK");
    EXPECT_NE(script.Log()[0].text.find("42"), std::string::npos) << script.Log()[0].text;
  }
}

TEST(MkStreamRecords, TextWritersAndTerminators) {
  struct Case {
    const char* what;
    void (*write)(MkStream&);
    std::string bytes;
  };
  // An unknown terminator code writes nothing, just like kMkTermNone. A null text field still
  // writes its terminator, so its place in the line is kept. The smallest 32-bit number is spelled
  // as a subtraction because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {"int field CR LF", [](MkStream& s) { s.WriteIntField(-5, kMkTermCRLF); }, "-5\r\n"},
      {"int field comma", [](MkStream& s) { s.WriteIntField(12, kMkTermComma); }, "12,"},
      {"int field none", [](MkStream& s) { s.WriteIntField(12, kMkTermNone); }, "12"},
      {"int field other code", [](MkStream& s) { s.WriteIntField(12, 7); }, "12"},
      {"int text", [](MkStream& s) { s.WriteIntText(-2147483647 - 1); }, "-2147483648"},
      {"text field", [](MkStream& s) { s.WriteTextField(std::string_view("ab"), kMkTermComma); }, "ab,"},
      {"null text field",
       [](MkStream& s) { s.WriteTextField(static_cast<const std::string*>(nullptr), kMkTermCRLF); },
       "\r\n"},
      {"null text only", [](MkStream& s) { s.WriteTextOnly(static_cast<const std::string*>(nullptr)); }, ""},
      {"terminator", [](MkStream& s) { s.WriteTerminator(kMkTermCRLF); }, "\r\n"},
  };
  for (const Case& c : cases) {
    MemoryStream stream;
    c.write(stream);
    EXPECT_EQ(stream.Bytes(), c.bytes) << c.what;
  }
}

// ---- the map layer --------------------------------------------------------------------------

TEST(MkStreamMap, RecordsOfFiveFields) {
  struct Case {
    const char* what;
    std::string text;
    MkMapRecord expected;
  };
  // Fields end at '?' or at a line end, and a comma is plain text. In "5?a\r\nb?6?c?7" the line
  // end closes "a", so "b" lands in the third field and "c" in the fifth. Both should be numbers
  // and read as -7777, and the 7 stays unread.
  const Case cases[] = {
      {"plain", "601?H1?2?Title?1\r\n", {601, "H1", 2, "Title", 1}},
      {"comment line before", "@ a?b\r\n601?H1?2?Title?1\r\n", {601, "H1", 2, "Title", 1}},
      {"comma is ordinary", "1?a,b?2?c,d?3", {1, "a,b", 2, "c,d", 3}},
      {"255 is data", "1?\xFF?2?x\xFF?3\r\n", {1, "\xFF", 2, "x\xFF", 3}},
      {"fields over lines", "5?a\r\nb?6?c?7", {5, "a", -7777, "6", -7777}},
  };
  for (const Case& c : cases) {
    MkHandle handle(c.text);
    MkHandleStream stream(&handle);
    MkMapRecord record;
    EXPECT_TRUE(stream.ReadMapRecord(record)) << c.what;
    EXPECT_EQ(record.first, c.expected.first) << c.what;
    EXPECT_EQ(record.second, c.expected.second) << c.what;
    EXPECT_EQ(record.third, c.expected.third) << c.what;
    EXPECT_EQ(record.fourth, c.expected.fourth) << c.what;
    EXPECT_EQ(record.fifth, c.expected.fifth) << c.what;
  }
}

TEST(MkStreamMap, TheEndIsToldAfterTheLastRecord) {
  MkHandle handle("1?a?2?b?3\r\n@ trailing comment ? with mark\r\n");
  MkHandleStream stream(&handle);
  MkMapRecord record;
  EXPECT_TRUE(stream.ReadMapRecord(record));
  // The '@' line is skipped as a whole, its '?' included, so it does not pass for the start of a
  // record.
  EXPECT_FALSE(stream.ReadMapRecord(record));
  EXPECT_EQ(stream.ReadMapField(), "");
  EXPECT_EQ(stream.ReadMapInt(), kMkBadNumber);
}

namespace {
// A stream whose read-ahead window a test sets by hand.
class WindowStream : public MkStream {
 public:
  // Takes the two pointers as they come, without checking their order, so a test can set up a
  // window that breaks the rule.
  void SetWindow(const char* begin, const char* end) {
    m_ahead = begin;
    m_aheadEnd = end;
  }
};
}  // namespace

TEST(MkStreamDeathTest, AWindowRunningBackwardsIsCaught) {
  // A build without checked asserts would not stop at the broken window, so there is nothing to
  // observe there.
  if (!vassertsChecked) GTEST_SKIP() << "asserts are not checked in this build";
  static const char bytes[8] = {};
  WindowStream stream;
  stream.Init();
  // The window starts at byte 6 and ends at byte 2, so its length would be -4, which as an
  // unsigned size would pass for an enormous amount of data.
  stream.SetWindow(bytes + 6, bytes + 2);
  // The read runs in a child process, which is expected to die with this text in its error output,
  // so the test program itself goes on.
  EXPECT_DEATH(stream.ReadInt32(), "invariant broken: m_ahead <= m_aheadEnd");
}
