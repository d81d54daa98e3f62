// The public-identifier catalog: its lines read and written byte for byte, the records it
// refuses and says so, the entries it will not write, and the resolution of an identifier,
// asking the user for the file of one it does not list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dtd/MkPubCatEntry.h"
#include "dtd/MkPublicRefCatalog.h"
#include "foundation/base/MkHandle.h"
#include "kit/core/vexception.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/dtd/MkCatalogTestSupport.h"
#include "tests/foundation/base/MkStreamTestSupport.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies the entries in list order as plain identifier and file pairs, so two catalogs can be
// compared without regard to their handles or flags.
Entries Listed(const MkPublicRefCatalog& catalog) {
  Entries entries;
  for (std::int32_t p = 1; p <= catalog.EntryCount(); ++p) {
    MkPubCatEntry* entry = catalog.CatalogEntryAt(p);
    entries.emplace_back(CatalogTextOf(entry->GetKey()), CatalogTextOf(entry->GetData()));
  }
  return entries;
}

// ReadContents answers 1 even when records are refused, so this check holds for damaged catalogs
// too. Refused records show up as messages and as missing entries.
void Read(MkPublicRefCatalog& catalog, const std::string& bytes) {
  MemoryStream stream(bytes);
  EXPECT_EQ(catalog.ReadContents(stream), 1);
}

// The result is 1 even if some entries were left out, so a caller learns of those from the message
// and not from this value.
std::string Written(MkPublicRefCatalog& catalog) {
  MemoryStream stream;
  EXPECT_EQ(catalog.WriteContents(stream), 1);
  return stream.Bytes();
}

// The name also becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
struct ReadCase {
  const char* name;
  std::string bytes;
  Entries entries;
  std::vector<std::string> messages;  // parts of each message, in order
};

class CatalogReading : public testing::TestWithParam<ReadCase> {};

TEST_P(CatalogReading, ListsTheEntriesAndTellsTheRecordsWithoutAFile) {
  const ReadCase& c = GetParam();
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  // Reading puts up its messages at once, so they are queued before the catalog is read.
  for (const std::string& part : c.messages) script.ExpectMessage(part);
  MkPublicRefCatalog catalog;
  catalog.Init();
  Read(catalog, c.bytes);
  EXPECT_EQ(Listed(catalog), c.entries);
  EXPECT_EQ(script.Verify(), "");
  // What comes from a file is marked as kept. With flag 0 an entry would be dropped by the next
  // failed parse.
  for (std::int32_t p = 1; p <= catalog.EntryCount(); ++p) EXPECT_EQ(catalog.FlagAt(p), 1) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Records, CatalogReading,
    testing::Values(
        ReadCase{"CRLF",
                 "PUBLIC \"-//A//DTD\" \"a.dtd\"\r\nPUBLIC \"-//B//DTD\" \"b.dtd\"\r\n",
                 {{"-//A//DTD", "a.dtd"}, {"-//B//DTD", "b.dtd"}},
                 {}},
        ReadCase{"LFOnly",
                 "PUBLIC \"-//A//DTD\" \"a.dtd\"\nPUBLIC \"-//B//DTD\" \"b.dtd\"\n",
                 {{"-//A//DTD", "a.dtd"}, {"-//B//DTD", "b.dtd"}},
                 {}},
        ReadCase{
            "CROnlyAndNoLastLineEnd", "PUBLIC \"a\" \"1\"\rPUBLIC \"b\" \"2\"", {{"a", "1"}, {"b", "2"}}, {}},
        ReadCase{"CommasInsideQuotes",
                 "PUBLIC \"-//A, Inc.//DTD\" \"/data/x,y.dtd\"\r\n",
                 {{"-//A, Inc.//DTD", "/data/x,y.dtd"}},
                 {}},
        ReadCase{"CommaOutsideQuotesSeparatesRecords",
                 "PUBLIC \"a\" \"1\", PUBLIC \"b\" \"2\"\r\n",
                 {{"a", "1"}, {"b", "2"}},
                 {}},
        ReadCase{"CommentsAndBlankLines",
                 "* the catalog, kept by hand\r\n\r\n   \r\nPUBLIC \"a\" \"1\"\r\n* end\r\n",
                 {{"a", "1"}},
                 {}},
        ReadCase{"CommentAfterARecord", "PUBLIC \"a\" \"1\", * old: \"b\" \"2\"\r\n", {{"a", "1"}}, {}},
        ReadCase{"Empty", "", {}, {}},
        ReadCase{"NoKeywordAndTextBetweenTheQuotes", "\"a\" SYSTEM \"1\" trailing\r\n", {{"a", "1"}}, {}},
        ReadCase{"FirstOfTwoEqualIdentifiersWins",
                 "PUBLIC \"a\" \"1\"\r\nPUBLIC \"a\" \"2\"\r\n",
                 {{"a", "1"}},
                 {}},
        ReadCase{"Byte255IsData",
                 "PUBLIC \"a\xFF\" \"1\"\r\nPUBLIC \"b\" \"2\"\r\n",
                 {{"a\xFF", "1"}, {"b", "2"}},
                 {}},
        ReadCase{"ARecordWithoutAFileIsToldAndLeftOut",
                 "PUBLIC \"b\" \"2\"\r\nPUBLIC \"a\"\r\nPUBLIC \"a\" \"1\"\r\n",
                 {{"b", "2"}, {"a", "1"}},
                 {"Invalid entry in catalog file :  PUBLIC \"a\"\n(line 2 of "}},
        ReadCase{"RecordsWithoutAFileAreToldInOneMessage",
                 "PUBLIC \"a\"\r\nPUBLIC \"b\" \"\r\nPUBLIC \"c\" \"\"\r\nnothing\r\nPUBLIC \"a\" \"1\"\r\n",
                 {{"a", "1"}},
                 {"it names no file, so it is left out)\n"
                  "3 more records name no file and are left out as well:\n"
                  "line 2: PUBLIC \"b\" \"\nline 3: PUBLIC \"c\" \"\"\nline 4: nothing"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A damaged catalog of many bad lines gives one message, not a box per line: the first few
// records with their lines, and how many more there are. A very long record is shown cut.
TEST(MkPublicRefCatalog, ManyRecordsWithoutAFileAreToldInOneMessage) {
  std::string bytes = "PUBLIC \"kept\" \"k.dtd\"\r\n";
  for (int line = 2; line <= 301; ++line) bytes += "garbage " + std::to_string(line) + "\r\n";
  // The last byte a message shows of a record is the second of a two-byte character.
  const std::string head(MkPublicRefCatalog::kShownRecordLength - 2, 'x');
  // The quote and the head fill kShownRecordLength - 1 bytes, so a cut at exactly
  // kShownRecordLength would fall between the two bytes of the accented letter. The quote is never
  // closed, so the record names no file.
  const std::string longRecord = "\"" + head + "\u00e9" + std::string(300, 'y');
  bytes += longRecord + "\r\n";
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  script.ExpectMessage("Invalid entry in catalog file :  garbage 2\n(line 2 of ");
  MkPublicRefCatalog catalog;
  catalog.Init();
  Read(catalog, bytes);
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(Listed(catalog), (Entries{{"kept", "k.dtd"}}));
  ASSERT_EQ(script.Messages().size(), 1u);
  const std::string text = script.Messages()[0];
  EXPECT_NE(text.find("300 more records name no file and are left out as well:\nline 3: garbage 3\n"
                      "line 4: garbage 4\nline 5: garbage 5\nline 6: garbage 6\n(and 296 more)"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("garbage 7"), std::string::npos) << text;

  // In the catalog above the long record was merely counted. Here it stands alone, so it is the
  // one shown, and its cut can be checked.
  MkPublicRefCatalog cut;
  cut.Init();
  script.ExpectMessage();
  Read(cut, longRecord + "\r\n");
  const std::string shown = script.Messages().back();
  EXPECT_NE(shown.find("Invalid entry in catalog file :  \"" + head + "...\n"), std::string::npos)
      << "cut before the character, never inside it: " << shown;
  // The y's follow the accented letter, so finding them would mean that the record was not cut at
  // all.
  EXPECT_EQ(shown.find("yyy"), std::string::npos) << shown;
}

TEST(MkPublicRefCatalog, WritesOneLinePerEntryInListOrder) {
  MkPublicRefCatalog catalog;
  catalog.Init();
  catalog.AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle("-//B//DTD"), new MkHandle("/x/b.dtd")),
                   1);
  // This entry has flag 0 and is written all the same. WriteContents does not filter provisional
  // entries, so they have to be dropped or made permanent before a save.
  catalog.AddEntry(
      MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle("-//A, Inc.//DTD"), new MkHandle("a,1.dtd")), 0);
  catalog.AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle(""), new MkHandle("empty-id.dtd")), 1);
  // B comes before A because entries keep the order in which they were added and are not sorted.
  // An empty identifier is written as an empty pair of quotes and is no ground for refusal.
  EXPECT_EQ(Written(catalog),
            "PUBLIC \"-//B//DTD\" \"/x/b.dtd\"\r\n"
            "PUBLIC \"-//A, Inc.//DTD\" \"a,1.dtd\"\r\n"
            "PUBLIC \"\" \"empty-id.dtd\"\r\n");
}

TEST(MkPublicRefCatalog, WhatItWritesReadsBackAsTheSameEntries) {
  // The source has a comment, a record without the keyword and a double space between its fields.
  // None of these is kept in an entry, so the first write already differs from the source.
  const std::string lfOnly = "* kept by hand\nPUBLIC \"a\" \"1\"\n\"b,c\"  \"2,3\"\n";
  MkPublicRefCatalog first;
  first.Init();
  Read(first, lfOnly);
  std::string written = Written(first);
  EXPECT_EQ(written, "PUBLIC \"a\" \"1\"\r\nPUBLIC \"b,c\" \"2,3\"\r\n");
  MkPublicRefCatalog second;
  second.Init();
  Read(second, written);
  EXPECT_EQ(Listed(second), Listed(first));
  // From the first write on, the text is stable: reading and writing it again gives the same
  // bytes. That is why the comparison is with the first output and not with the source.
  EXPECT_EQ(Written(second), written);
}

TEST(MkPublicRefCatalog, AnEntryThatWouldNotReadBackIsNotWrittenAndToldOnce) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  MkPublicRefCatalog catalog;
  catalog.Init();
  catalog.AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle("a"), new MkHandle("1")), 1);
  // There is no way to escape a quote in a catalog line, so this identifier would end at its inner
  // quote when read back.
  catalog.AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle("quote\"d"), new MkHandle("2")), 1);
  // A line end inside the file name would break the record in two, and the first part would name
  // no complete file.
  catalog.AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle("b"), new MkHandle("line\nend")), 1);
  catalog.AddEntry(MkMake<MkPubCatEntry, MkEnd::Delete>(new MkHandle("c"), new MkHandle("3")), 1);
  script.ExpectMessage("were not written");
  EXPECT_EQ(Written(catalog), "PUBLIC \"a\" \"1\"\r\nPUBLIC \"c\" \"3\"\r\n");
  ASSERT_EQ(script.Messages().size(), 1u);
  // The message names each entry left out by its identifier and says which of its two fields is
  // the cause.
  EXPECT_NE(script.Messages()[0].find("\"quote\"d\": its public identifier"), std::string::npos);
  EXPECT_NE(script.Messages()[0].find("\"b\": its file name"), std::string::npos);
  // The next save leaves them out again without telling it again.
  EXPECT_EQ(Written(catalog), "PUBLIC \"a\" \"1\"\r\nPUBLIC \"c\" \"3\"\r\n");
  EXPECT_EQ(script.Verify(), "");
  EXPECT_EQ(catalog.EntryCount(), 4);  // still answered in this session
}

TEST(MkPubCatEntry, ParsesTheQuotedFieldsAndWritesTheLine) {
  MkPubCatEntry entry;
  entry.Init();
  // The first two quoted strings count, and what stands before, between or after them is ignored.
  // The answer is 1 if both were found.
  EXPECT_EQ(entry.Parse("PUBLIC \"id\" \"file\" ignored \"x\""), 1);
  EXPECT_EQ(CatalogTextOf(entry.GetKey()), "id");
  EXPECT_EQ(CatalogTextOf(entry.GetData()), "file");
  MemoryStream stream;
  entry.WriteText(stream);
  EXPECT_EQ(stream.Bytes(), "PUBLIC \"id\" \"file\"\r\n");
  // Null means that nothing stands against writing the entry. Any other answer is a refusal.
  EXPECT_EQ(entry.WriteRefusal(), nullptr);

  MkPubCatEntry partial;
  partial.Init();
  // The file's closing quote is missing, so Parse answers 0, yet the identifier before it has
  // already been stored. A caller must go by the result and not by whether a key is present.
  EXPECT_EQ(partial.Parse("PUBLIC \"id\" \"fi"), 0);
  EXPECT_EQ(CatalogTextOf(partial.GetKey()), "id");
  EXPECT_NE(partial.WriteRefusal(), nullptr);
}

TEST(MkPublicRefCatalog, AnIdentifierItListsResolvesWithoutAQuestion) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  MkPublicRefCatalog catalog;
  catalog.Init();
  Read(catalog, "PUBLIC \"-//A//DTD\" \"/dtd/a.dtd\"\r\n");
  MkHandle id("-//A//DTD");
  MkHandle* file = catalog.Resolve(&id);
  EXPECT_EQ(CatalogTextOf(file), "/dtd/a.dtd");
  // Handles are compared here and not texts: asking again must give the very same handle, so
  // repeated lookups do not pile up copies.
  EXPECT_EQ(catalog.Resolve(&id), file);  // one handle per text
  MkHandle other("-//a//DTD");            // case counts
  // FindFile looks without asking. Resolve would open a chooser for this unlisted identifier.
  EXPECT_EQ(catalog.FindFile(&other), nullptr);
  EXPECT_EQ(catalog.Resolve(nullptr), nullptr);
  EXPECT_EQ(script.Verify(), "");
}

TEST(MkPublicRefCatalog, AnUnlistedIdentifierAsksOnceAndIsListedProvisionally) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  // A single answer is scripted for two calls of Resolve, so a second question would go
  // unanswered.
  script.ExpectChooser("/home/u/x.dtd");
  MkPublicRefCatalog catalog;
  catalog.Init();
  MkHandle id("-//X//DTD X//EN");
  MkHandle* file = catalog.Resolve(&id);
  EXPECT_EQ(CatalogTextOf(file), "/home/u/x.dtd");
  ASSERT_EQ(script.Choosers().size(), 1u);
  EXPECT_FALSE(script.Choosers()[0].save);
  // The title carries the identifier, which is how the user knows which file is being asked for.
  EXPECT_EQ(script.Choosers()[0].title, "Open File for ref : -//X//DTD X//EN");
  EXPECT_EQ(catalog.Resolve(&id), file);  // the second time from the catalog
  ASSERT_EQ(catalog.EntryCount(), 1);
  // Flag 0 marks the answer as provisional: DeleteUnflaggedEntries removes it, while the flag 1
  // given to entries read from a file protects them.
  EXPECT_EQ(catalog.FlagAt(1), 0);
  EXPECT_EQ(script.Verify(), "");
}

TEST(MkPublicRefCatalog, TheAnswerOutlivesTheEntryItCameFrom) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  script.ExpectChooser("/home/u/x.dtd");
  MkPublicRefCatalog catalog;
  catalog.Init();
  MkHandle id("-//X//DTD");
  MkHandle* file = catalog.Resolve(&id);
  // This removes the provisional entry that the answer came from. Callers may still hold the file
  // handle, so its lifetime must not hang on the entry. The test shows this while the catalog
  // itself is alive.
  catalog.DeleteUnflaggedEntries();
  EXPECT_EQ(catalog.EntryCount(), 0);
  EXPECT_EQ(CatalogTextOf(file), "/home/u/x.dtd");
}

TEST(MkPublicRefCatalog, ACancelledChooserAbandonsAndAddsNothing) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  script.ExpectChooser(std::nullopt);
  MkPublicRefCatalog catalog;
  catalog.Init();
  MkHandle id("-//X//DTD");
  // The exception has to leave before an entry is made. An entry without a file would answer later
  // lookups with nothing instead of asking again.
  EXPECT_THROW(catalog.Resolve(&id), vabandon);
  EXPECT_EQ(catalog.EntryCount(), 0);
  EXPECT_EQ(script.Verify(), "");
}

}  // namespace
