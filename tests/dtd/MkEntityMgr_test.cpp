// The entity stack of a parse: nested expansions read as one text, every character's entity,
// offset, line and column, line ends, recursive references refused, the expansion cap, backing
// up, and the ends of entities and of the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/document/MkRef.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

using EntityMgrMgr = MkEntityMgr;

std::string EntityMgrText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// A reference to a file whose text it holds.
class FileRef : public MkRef {
 public:
  FileRef(MkHandle* name, std::string text)
      : MkRef(name, MkEntity::kKindGeneral, nullptr, 0), m_text(std::move(text)) {}
  MkStream* OpenStream(std::intptr_t) override { return new MemoryStream(m_text); }

 private:
  std::string m_text;
};

// A parse manager that counts the progress totals it is told of.
class EntityMgrOwner : public MkVControl {
 public:
  EntityMgrOwner() { Init(); }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

// Where one character was read.
struct Place {
  char character;
  std::string entity;
  std::int32_t offset;
  std::int32_t line;
  std::int32_t column;
};

class EntityStackTest : public ::testing::Test {
 protected:
  EntityStackTest() : lists(nullptr, &sets) {
    sets.Init();
    manager.SetEntityListMgr(&lists);
  }

  void Entity(const char* name, const char* text) {
    sets.AddEntityToSet(
        1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle(name), new MkHandle(text), 0)));
  }
  MkHandle* Name(const std::string& text) {
    names.emplace_back(std::string_view(text));
    return &names.back();
  }
  MkOwner<MkRef> Reference(const std::string& name) {
    return MkAdopt(new MkRef(Name(name), MkEntity::kKindGeneral, nullptr, 0));
  }
  void Main(const std::string& text) {
    if (mainTaken) {
      manager.PushEntryTaking(MkMake<MkHandle>(std::string_view(text)),
                              MkAdopt(new FileRef(Name("main.xml"), text)), 1);
      return;
    }
    MkHandle handle{std::string_view(text)};
    manager.PushEntry(&handle, MkAdopt(new FileRef(Name("main.xml"), text)), nullptr, 1);
  }
  // Opens the reference "&name;" that starts at the read position.
  std::int32_t Open(const std::string& name) {
    MkHandle referenceText{std::string_view("&" + name + ";")};
    return manager.OpenReference(Reference(name), 0, &referenceText);
  }
  Place Where(std::int32_t position, char c) {
    MkEntityEntry* entry = manager.EntryContaining(position);
    auto [line, column] = entry->LineAndColumn(position);
    return {c, EntityMgrText(entry->GetEntityName()), entry->LocalOffset(position), line, column};
  }

  // Reads the whole document as a parser would: a reference is expanded where it starts, the
  // end of an entity is closed, refused references are stepped over and noted.
  std::string ReadAll(std::vector<Place>* places = nullptr) {
    std::string out;
    for (;;) {
      EntityMgrMgr::Read read = manager.ReadChar();
      if (read.status == EntityMgrMgr::kDocumentEnd) return out;
      if (read.status == EntityMgrMgr::kEntityEnd) {
        manager.MarkCurrentEnded();
        manager.PopEntry();
        continue;
      }
      std::int32_t at = manager.GetPosition() - 1;
      if (read.character == '&') {
        const std::string& buffer = *manager.GetBuffer()->GetText();
        std::size_t semicolon = buffer.find(';', at);
        std::string name = buffer.substr(at, semicolon - at);
        manager.BackUp(1);
        std::int32_t result = Open(name);
        if (result == EntityMgrMgr::kOpened) continue;
        refusals.push_back(result);
        manager.SetPosition(at + static_cast<std::int32_t>(name.size()) + 2);
        continue;
      }
      out += static_cast<char>(read.character);
      if (places) places->push_back(Where(at, static_cast<char>(read.character)));
    }
  }

  std::deque<MkHandle> names;  // outlive the manager: its references share them
  MkDocEntSet sets;
  MkEntityListMgr lists;
  EntityMgrMgr manager{nullptr, nullptr};
  std::vector<std::int32_t> refusals;
  // The main text given to the stack to take over rather than copied from the caller's.
  bool mainTaken = false;
};

class EntityStackMainTest : public EntityStackTest, public ::testing::WithParamInterface<bool> {
 protected:
  EntityStackMainTest() { mainTaken = GetParam(); }
};

// Runs taken with PeekRun and SkipRun read what ReadChar reads, stop at each entity's end and
// note the same line starts.
TEST_F(EntityStackTest, RunsReadWhatCharactersRead) {
  Entity("e", "ab\ncd&f;\r");
  Entity("f", "X\rY");
  using Lines = std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>;
  // What was read, and the line starts of each entry with the positions of the entity ends last.
  auto read = [&](const char* text, bool runs, std::string& out) {
    EntityMgrMgr reader(nullptr, nullptr);
    reader.SetEntityListMgr(&lists);
    MkHandle handle{std::string_view(text)};
    reader.PushEntry(&handle, MkAdopt(new FileRef(Name("main.xml"), text)), nullptr, 1);
    std::vector<std::int32_t> ends;
    for (;;) {
      if (runs) {
        const std::string_view run = reader.PeekRun();
        const std::size_t n = std::min(run.find('&'), run.size());
        out.append(run.substr(0, n));
        reader.SkipRun(static_cast<std::int32_t>(n));
      }
      EntityMgrMgr::Read one = reader.ReadChar();
      if (one.status == EntityMgrMgr::kDocumentEnd) break;
      if (one.status == EntityMgrMgr::kEntityEnd) {
        ends.push_back(reader.GetPosition());
        reader.MarkCurrentEnded();
        reader.PopEntry();
        continue;
      }
      if (one.character != '&') {
        out += static_cast<char>(one.character);
        continue;
      }
      const auto at = static_cast<std::size_t>(reader.GetPosition() - 1);
      const std::string& buffer = *reader.GetBuffer()->GetText();
      const std::string name = buffer.substr(at, buffer.find(';', at) - at);
      reader.BackUp(1);
      MkHandle referenceText{std::string_view("&" + name + ";")};
      EXPECT_EQ(reader.OpenReference(Reference(name), 0, &referenceText), EntityMgrMgr::kOpened);
    }
    Lines lines;
    for (std::int32_t p = 1; p <= reader.GetBufferLength(); ++p) {
      MkEntityEntry* entry = reader.EntryContaining(p);
      if (!entry || (!lines.empty() && lines.back().first == entry->GetStart())) continue;
      std::vector<std::int32_t> starts;
      if (MkIListExt* list = entry->GetLineStarts())
        for (std::int32_t i = 1; i <= list->Count(); ++i) starts.push_back(list->NumberAt(i));
      lines.emplace_back(entry->GetStart(), starts);
    }
    lines.emplace_back(-1, ends);
    return lines;
  };
  for (const char* text : {"x &e; y\r\nz\rw\n", "&e;&e;\n", "plain\r", "a\r\n&e;\r\n"}) {
    std::string byChars, byRuns;
    const Lines charLines = read(text, false, byChars);
    const Lines runLines = read(text, true, byRuns);
    EXPECT_EQ(byRuns, byChars) << text;
    EXPECT_EQ(runLines, charLines) << text;
    EXPECT_EQ(byChars.find('X') != std::string::npos, std::string(text).find('&') != std::string::npos)
        << text;
  }
}

TEST_F(EntityStackTest, LinesAndColumnsOfTheMainFile) {
  Main("a\nb\nc");
  EXPECT_EQ(ReadAll(), "a\nb\nc");
  MkEntityEntry* root = manager.GetRootEntry();
  MkIListExt* starts = root->GetLineStarts();
  ASSERT_NE(starts, nullptr);
  ASSERT_EQ(starts->Count(), 2);
  EXPECT_EQ(starts->NumberAt(1), 3);
  EXPECT_EQ(starts->NumberAt(2), 5);
  EXPECT_EQ(root->LineAndColumn(5), std::make_pair(3, 0));
  EXPECT_EQ(root->LineAndColumn(3), std::make_pair(2, 0));
  EXPECT_EQ(root->LineAndColumn(2), std::make_pair(1, 1));
}

TEST_F(EntityStackTest, CarriageReturnsStartLinesOnceEach) {
  Main("a\r\nb\rc");
  ReadAll();
  MkIListExt* starts = manager.GetRootEntry()->GetLineStarts();
  ASSERT_EQ(starts->Count(), 2);
  EXPECT_EQ(starts->NumberAt(1), 4);
  EXPECT_EQ(starts->NumberAt(2), 6);
  // Reading the same line again after backing up records nothing new.
  manager.SetPosition(1);
  ReadAll();
  EXPECT_EQ(manager.GetRootEntry()->GetLineStarts()->Count(), 2);
}

TEST_P(EntityStackMainTest, PositionsAcrossNestedEntities) {
  Entity("e", "ab&f;c\nd");
  Entity("f", "XYZ");
  Main("x &e; y\nz");
  std::vector<Place> places;
  EXPECT_EQ(ReadAll(&places), "x abXYZc\nd y\nz");
  struct Expected {
    char character;
    const char* entity;
    std::int32_t offset, line, column;
  };
  const Expected expected[] = {
      {'x', "main.xml", 0, 1, 0},  {' ', "main.xml", 1, 1, 1}, {'a', "e", 0, 1, 0},
      {'b', "e", 1, 1, 1},         {'X', "f", 0, 1, 0},        {'Y', "f", 1, 1, 1},
      {'Z', "f", 2, 1, 2},         {'c', "e", 5, 1, 5},        {'\n', "e", 6, 1, 6},
      {'d', "e", 7, 2, 0},         {' ', "main.xml", 5, 1, 5}, {'y', "main.xml", 6, 1, 6},
      {'\n', "main.xml", 7, 1, 7}, {'z', "main.xml", 8, 2, 0},
  };
  ASSERT_EQ(places.size(), std::size(expected));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& got = places[i];
    const Expected& want = expected[i];
    EXPECT_EQ(got.character, want.character) << i;
    EXPECT_EQ(got.entity, want.entity) << i;
    EXPECT_EQ(got.offset, want.offset) << i;
    EXPECT_EQ(got.line, want.line) << i;
    EXPECT_EQ(got.column, want.column) << i;
  }
  MkEntityEntry* root = manager.GetRootEntry();
  MkEntityEntry* e = root->ChildEntry(1);
  MkEntityEntry* f = e->ChildEntry(1);
  EXPECT_EQ(e->GetSizeDelta(), 8 + 3 - 3 - 3);
  EXPECT_EQ(f->GetSizeDelta(), 0);
  EXPECT_EQ(e->LocalOffsetOfChild(), 2);
  EXPECT_EQ(f->LocalOffsetOfChild(), 2);
  EXPECT_EQ(e->GetLevel(), 2);
  EXPECT_EQ(f->GetLevel(), 3);
  EXPECT_EQ(root->GetLength(), manager.GetBuffer()->Length());
  EXPECT_EQ(manager.GetLastOpened(), f);
}

INSTANTIATE_TEST_SUITE_P(CopiedOrTaken, EntityStackMainTest, ::testing::Bool());

// Once read, each place of the expanded text lies in its entity, looked up or moved back to,
// whether it comes before, inside or after the expansions opened last.
TEST_F(EntityStackTest, EveryPlaceFindsItsEntityAfterTheRead) {
  Entity("e", "XY");
  Entity("f", "Z&e;W");
  Main("a&e;b&f;c");
  EXPECT_EQ(ReadAll(), "aXYbZXYWc");
  // m: the main file. A place just after an ended expansion is its parent's again.
  const std::string expected = "meemfeefm";
  auto letter = [](MkEntityEntry* entry) {
    const std::string name = entry ? EntityMgrText(entry->GetEntityName()) : "-";
    return name == "main.xml" ? 'm' : name[0];
  };
  std::string found;
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(expected.size()); ++p)
    found += letter(manager.EntryContaining(p));
  EXPECT_EQ(found, expected);
  std::string moved(expected.size(), '?');
  for (auto p = static_cast<std::int32_t>(expected.size()); p >= 1; --p) {
    manager.SetPosition(p);
    moved[static_cast<std::size_t>(p - 1)] = letter(manager.GetCurrentEntry());
  }
  EXPECT_EQ(moved, expected);
}

TEST_F(EntityStackTest, ALongerTextMovesTheColumnsAfterIt) {
  Entity("e", "0123456789");
  Main("x &e; y");
  ReadAll();
  MkEntityEntry* root = manager.GetRootEntry();
  EXPECT_EQ(root->ChildEntry(1)->GetSizeDelta(), 7);
  // The y after the reference: buffer position 15, column 6 of the main file's own text.
  EXPECT_EQ(EntityMgrText(manager.GetBuffer()), "x 0123456789 y");
  EXPECT_EQ(root->LineAndColumn(14), std::make_pair(1, 6));
  EXPECT_EQ(root->LocalOffset(14), 6);
}

TEST_F(EntityStackTest, RecursiveReferencesAreRefused) {
  Entity("self", "a&self;b");
  Entity("ping", "<&pong;>");
  Entity("pong", "(&ping;)");
  Main("1&self;2&ping;3");
  EXPECT_EQ(ReadAll(), "1ab2<()>3");
  EXPECT_EQ(refusals, (std::vector<std::int32_t>{EntityMgrMgr::kRecursive, EntityMgrMgr::kRecursive}));
  // The refused references stay in the text as they were.
  EXPECT_EQ(EntityMgrText(manager.GetBuffer()), "1a&self;b2<(&ping;)>3");
}

TEST_F(EntityStackTest, AGeneralAndAParameterEntityOfOneNameAreNotRecursive) {
  Entity("p", "x");
  Main("&p;");
  ReadAll();
  manager.SetPosition(1);
  manager.SetCurrentEntry(manager.GetRootEntry()->ChildEntry(1));
  MkRef parameter(Name("p"), MkEntity::kKindProlog, nullptr, 0);
  MkRef general(Name("p"), MkEntity::kKindGeneral, nullptr, 0);
  EXPECT_FALSE(manager.IsEntityOpen(&parameter));
  EXPECT_TRUE(manager.IsEntityOpen(&general));
}

TEST_F(EntityStackTest, ExponentialExpansionStopsAtTheCap) {
  Entity("a0", "lol");
  for (int i = 1; i <= 9; ++i) {
    std::string previous = "&a" + std::to_string(i - 1) + ";";
    std::string text;
    for (int k = 0; k < 10; ++k) text += previous;
    Entity(("a" + std::to_string(i)).c_str(), text.c_str());
  }
  manager.SetExpansionLimits(100000, 1000000);
  Main("&a9;");
  std::string read = ReadAll();
  ASSERT_FALSE(refusals.empty());
  EXPECT_EQ(refusals.front(), EntityMgrMgr::kExpansionCapped);
  EXPECT_LE(manager.GetBuffer()->Length(), 100000 + 4);
  EXPECT_GT(read.size(), 1000u);
}

TEST_F(EntityStackTest, TheNumberOfExpansionsIsCapped) {
  Entity("none", "");
  Entity("many", "&none;&none;&none;&none;&none;");
  manager.SetExpansionLimits(1000000, 4);
  Main("&many;");
  ReadAll();
  EXPECT_EQ(refusals,
            (std::vector<std::int32_t>{EntityMgrMgr::kExpansionCapped, EntityMgrMgr::kExpansionCapped}));
}

TEST_F(EntityStackTest, BackingUpOverAnExpansionDoesNotExpandItAgain) {
  Entity("e", "ABC");
  Main("x&e;y");
  EXPECT_EQ(ReadAll(), "xABCy");
  std::int32_t entries = manager.GetOpenedList()->Count();
  // The parser backs up before the expansion and meets the reference again.
  manager.BackUp(5);
  EXPECT_EQ(manager.GetPosition(), 1);
  EXPECT_EQ(Open("e"), EntityMgrMgr::kOpened);
  EXPECT_EQ(manager.GetOpenedList()->Count(), entries);
  EXPECT_EQ(EntityMgrText(manager.GetBuffer()), "xABCy");
  EXPECT_EQ(ReadAll(), "xABCy");
}

TEST_F(EntityStackTest, EndsOfEntitiesAndOfTheDocument) {
  Entity("e", "AB");
  Main("x&e;");
  ReadAll();
  manager.SetPosition(3);
  // Back inside e: its end is reported again, without consuming a character.
  EXPECT_EQ(manager.GetCurrentEntry(), manager.GetRootEntry()->ChildEntry(1));
  EXPECT_EQ(manager.ReadChar().character, 'B');
  EntityMgrMgr::Read end = manager.ReadChar();
  EXPECT_EQ(end.status, EntityMgrMgr::kEntityEnd);
  EXPECT_EQ(manager.ReadChar().status, EntityMgrMgr::kEntityEnd);
  EXPECT_EQ(manager.GetPosition(), 4);
  // An error at the end of e lies in e; once its end was handled, the position is the main
  // file's, whose text goes on there.
  MkEntityEntry* e = manager.GetCurrentEntry();
  EXPECT_EQ(manager.EntryContaining(4), e);
  manager.MarkCurrentEnded();
  EXPECT_EQ(manager.EntryContaining(4), manager.GetRootEntry());
  manager.PopEntry();
  EXPECT_TRUE(manager.IsAtRoot());
  EXPECT_EQ(manager.ReadChar().status, EntityMgrMgr::kDocumentEnd);
  manager.PopEntry();
  EXPECT_TRUE(manager.IsAtRoot());
}

TEST_F(EntityStackTest, BackingUpNeverLandsBetweenCarriageReturnAndLineFeed) {
  Main("ab\r\ncd");
  ReadAll();
  manager.SetPosition(5);
  manager.BackUp(1);
  EXPECT_EQ(manager.GetPosition(), 3);
  manager.BackUp(10);
  EXPECT_EQ(manager.GetPosition(), 1);
}

TEST_F(EntityStackTest, AFileIsReadThroughItsReferenceAndTheOwnerLearnsTheTotal) {
  EntityMgrOwner owner;
  EntityMgrMgr parse(nullptr, &owner);
  MkHandle main("<a/>");
  parse.PushEntry(&main, MkAdopt(new FileRef(Name("main.xml"), "<a/>")), nullptr, 1);
  parse.Seek(4);
  MkHandle referenceText("&chap;");
  auto* chapter = new FileRef(Name("chap.xml"), "text\n");
  // The reference text is not in the buffer: the file's text goes in at the position.
  EXPECT_EQ(parse.OpenReference(MkAdopt(chapter), 1, nullptr), EntityMgrMgr::kOpened);
  EXPECT_EQ(EntityMgrText(parse.GetBuffer()), "<a/text\n>");
  EXPECT_EQ(owner.commands, std::vector<std::int32_t>{EntityMgrMgr::kCmdProgressTotal});
  EXPECT_EQ(parse.GetCurrentReference(), chapter);
  EXPECT_EQ(parse.GetRootEntry()->GetLength(), 9);
  parse.Machine(EntityMgrMgr::kCmdLineStart);
  EXPECT_EQ(parse.GetCurrentEntry()->GetLineStarts()->NumberAt(1), 4);
}

TEST_F(EntityStackTest, BackingUpIntoANestedEntityReportsTheEndsAroundItAgain) {
  Entity("a", "<&b;");
  Entity("b", "xy");
  Main("1&a;2");
  EXPECT_EQ(ReadAll(), "1<xy2");
  // Back on the x: b and a end at the same place, and both ends lie ahead again.
  manager.SetPosition(3);
  EXPECT_EQ(manager.ReadChar().character, 'x');
  EXPECT_EQ(manager.ReadChar().character, 'y');
  EXPECT_EQ(manager.ReadChar().status, EntityMgrMgr::kEntityEnd);
  manager.MarkCurrentEnded();
  manager.PopEntry();
  EXPECT_EQ(EntityMgrText(manager.GetCurrentEntry()->GetEntityName()), "a");
  EXPECT_EQ(manager.ReadChar().status, EntityMgrMgr::kEntityEnd);
  manager.MarkCurrentEnded();
  manager.PopEntry();
  EXPECT_EQ(manager.ReadChar().character, '2');
}

TEST_F(EntityStackTest, MoreExpansionsThanTheEntryTreeHasNodeIds) {
  const std::int32_t ids = EntityMgrMgr::kLastNodeId - EntityMgrMgr::kFirstNodeId + 1;
  const std::int32_t count = ids + 500;
  Entity("e", "ab\n");
  std::string main;
  for (std::int32_t i = 0; i < count; ++i) main += "&e;";
  main += "z";
  Main(main);
  std::vector<Place> places;
  std::string read = ReadAll(&places);
  ASSERT_EQ(read.size(), static_cast<std::size_t>(count) * 3 + 1);
  ASSERT_EQ(manager.GetOpenedList()->Count(), count + 1);
  // Every character, the last expansions' too, lies in its own expansion at its own place.
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t k = 0; k < 3; ++k) {
      const Place& got = places[static_cast<std::size_t>(i * 3 + k)];
      ASSERT_EQ(got.entity, "e") << i;
      ASSERT_EQ(got.offset, k) << i;
      ASSERT_EQ(got.line, 1) << i;
    }
  }
  const Place& z = places.back();
  EXPECT_EQ(z.entity, "main.xml");
  EXPECT_EQ(z.offset, count * 3);
  EXPECT_EQ(z.column, count * 3);
  EXPECT_EQ(manager.EntryContaining(3 * (count - 1) + 2)->GetStart(), 3 * (count - 1) + 1);
}

TEST_F(EntityStackTest, TheLocationIsKeptForTheParser) {
  manager.SetLocation({1, 2, 3, 4});
  EXPECT_EQ(manager.GetLocation(), (std::array<std::int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(manager.ReadChar().status, EntityMgrMgr::kDocumentEnd);
  EXPECT_EQ(manager.EntryContaining(1), nullptr);
}

}  // namespace
