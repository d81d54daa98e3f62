// The export manager's HTML pieces, each as a table over the three document-type modes: the
// document-type line, the frame with and without a title, the tags by name and content type
// with "..." and "*" entries and 611 before 601, the text after start tags, attribute names
// only through 602, entity texts through 604, and the link around a file reference for an
// image and a link with each source of its address.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/MkExportMgr.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkFileRef.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/foundation/files/MkFileReadTestSupport.h"

namespace {

using Mode = MkExportMgr::Mode;

// Takes ownership of the piece and frees it on return, so a caller must not use the handle again.
// "(null)" means that no piece came back; a piece without text reads as "", and the tables below
// depend on that difference.
std::string Text(MkHandle* piece) {
  std::unique_ptr<MkHandle> owned(piece);
  if (!owned) return "(null)";
  return owned->GetText() ? *owned->GetText() : std::string();
}

// One row of the export map: the code says which kind of rule it is, the key what it matches and
// the value what is written instead.
struct ExportMgrEntry {
  std::int32_t code;
  const char* key;
  const char* value;
};

// DOC holds one of each element the tags are asked for; CHAPTER holds a TITLE and a group.
class TagModel {
 public:
  // Gathers the tokens first, then makes DOC from them and builds the model last, when its content
  // is complete. NAME and name are both present because the tag rules tell case apart.
  TagModel() {
    using namespace MkContentType;
    using namespace MkConnector;
    std::vector<UnitToken> tokens;
    for (const char* name : {"TITLE", "NAME", "name", "LVL0T", "LVL1T", "LVL2T", "LVL3T", "LVL4T", "HX",
                             "OTHER", "LISTITEM", "HEADING6", "PARA", "A"})
      tokens.push_back({m.Element(name)});
    tokens.push_back({m.Element("HEAD", kMixed, kChoice, {})});
    tokens.push_back({m.Element("IMG", kEmpty)});
    tokens.push_back({m.Element("CODE", kCData)});
    MkElement* x = m.Element("X");
    // SECTION and CHAPTER have model-group content, and CHAPTER's second token is an unnamed
    // choice group. That group is what the path "CHAPTER/{}" finds.
    tokens.push_back({m.Element("SECTION", kModelGroup, kSequence, {{x}})});
    MkElement* title = m.Element("TITLE");
    tokens.push_back({m.Element("CHAPTER", kModelGroup, kSequence, {{title}, {m.Group(kChoice, {{x}})}})});
    MkElement* doc = m.model->FindOrAddElement(std::make_unique<MkHandle>("DOC").get());
    // DOC starts with an empty sequence; the loop below appends one token for each element, in the
    // order they were gathered.
    UnitModel::Define(doc, kSequence, kModelGroup, {});
    for (const UnitToken& token : tokens)
      doc->AddContentToken(token.occurrence, token.element->GetElementId());
    m.Build(doc);
  }

  // "NAME" under DOC, "CHAPTER/TITLE", "CHAPTER/{}" for the group.
  MkEddData* Node(const std::string& path) {
    // Goes down one level for each step between slashes. For "CHAPTER/{}" the slash is at 7, so
    // the first step is "CHAPTER" and the next starts at 8; no slash follows, so "{}" is the last
    // step and the loop ends after it. A step that finds nothing leaves node null, which ends the
    // loop too.
    MkEddData* node = m.model->GetTreeRoot();
    std::size_t at = 0;
    while (node && at <= path.size()) {
      std::size_t slash = path.find('/', at);
      std::string step = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
      MkEddData* found = nullptr;
      // Children count from 1, and the first match wins.
      for (std::int32_t p = 1; p <= node->ChildCount() && !found; ++p) {
        auto* child = vcast<MkEddData>(node->ChildAt(p));
        if (!child) continue;
        bool group = step == "{}";
        // "{}" takes the first child without a name; any other step needs a named child with
        // exactly that text. IsNamed is asked before GetName, so a group is never asked for its
        // name.
        if (group ? !child->IsNamed() : child->IsNamed() && child->GetName()->EqualsText(step)) found = child;
      }
      node = found;
      if (slash == std::string::npos) break;
      at = slash + 1;
    }
    // A wrong path is reported but does not stop the test, so the caller then receives null.
    EXPECT_NE(node, nullptr) << path;
    return node;
  }

  // The model with a document type of the mode.
  MkEddInfo* In(Mode mode) {
    // The mode is not stored anywhere: ModeOf reads it from the document type's name, so each mode
    // is chosen by a name that leads to it. The same model comes back each time, and the name set
    // last decides for everyone who holds it.
    const char* name = mode == Mode::kHTMLLike ? "HTML" : mode == Mode::kSimple ? "ZZTML" : "BOOK";
    m.model->SetDoctypeName(MkMake<MkHandle>(name));
    return m.model;
  }

  UnitModel m;
};

// Holds one export manager and one model for each test. Map exchanges only the manager, so nodes
// and definitions taken from the model stay usable across it.
class ExportMgrTest : public ::testing::Test {
 protected:
  void Map(std::initializer_list<ExportMgrEntry> entries) {
    // A new manager rather than more entries in the old one, since entries of an earlier case
    // could otherwise match in this one. An empty list therefore means no map at all.
    exports = MkMake<MkExportMgr, MkEnd::Delete>();
    for (const ExportMgrEntry& e : entries) exports->AddMapEntry(e.code, e.code, e.key, 0, e.value, 0);
  }
  MkOwner<MkExportMgr, MkEnd::Delete> exports = MkMake<MkExportMgr, MkEnd::Delete>();
  TagModel tags;
};

TEST_F(ExportMgrTest, TheModesFollowTheDocumentTypeName) {
  struct Case {
    const char* doctype;
    Mode mode;
  };
  // The names show where the limits lie: HTML may have more after it, ZTML counts as HTML-like
  // while ZZTML is simple, and lower-case html falls to mapped, as does a name that only ends in
  // TML.
  const Case cases[] = {{"HTML", Mode::kHTMLLike}, {"HTMLX", Mode::kHTMLLike},  {"ZTML", Mode::kHTMLLike},
                        {"ZZTML", Mode::kSimple},  {"ZZTMLDOC", Mode::kSimple}, {"html", Mode::kMapped},
                        {"BOOK", Mode::kMapped},   {"VTML", Mode::kMapped},     {"VVTML", Mode::kMapped}};
  for (const Case& c : cases) {
    tags.m.model->SetDoctypeName(MkMake<MkHandle>(c.doctype));
    EXPECT_EQ(MkExportMgr::ModeOf(tags.m.model), c.mode) << c.doctype;
  }
  // Without a model there is no name to read, and the mode is the mapped one.
  EXPECT_EQ(MkExportMgr::ModeOf(nullptr), Mode::kMapped);
}

TEST_F(ExportMgrTest, TheDoctypeAndTheFrame) {
  MkHandle title("Tom &amp; Jerry");
  MkHandle empty("");
  for (Mode mode : {Mode::kHTMLLike, Mode::kSimple, Mode::kMapped}) {
    MkEddInfo* model = tags.In(mode);
    // An HTML-like document gets no frame, and the calls return null rather than an empty piece.
    // The other two modes share the same frame.
    bool framed = mode != Mode::kHTMLLike;
    EXPECT_EQ(Text(exports->HtmlDoctype()), "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\" >");
    // The title comes out as it went in: "&amp;" is not escaped a second time to "&amp;amp;".
    EXPECT_EQ(Text(exports->HtmlHeaderWithTitle(2099, model, &title)),
              framed ? "<HTML><HEAD><TITLE>Tom &amp; Jerry</TITLE></HEAD><BODY>" : "(null)");
    EXPECT_EQ(Text(exports->HtmlHeader(2099, model)),
              framed ? "<HTML><HEAD><TITLE></TITLE></HEAD><BODY>" : "(null)");
    EXPECT_EQ(Text(exports->HtmlFooter(2099, model)), framed ? "</BODY></HTML>" : "(null)");
  }
}

TEST_F(ExportMgrTest, TagsByModeNameContentTypeAndMap) {
  struct Case {
    Mode mode;
    const char* node;
    std::initializer_list<ExportMgrEntry> map;
    const char* tag;
  };
  // In the tag column "(null)" stands for no piece and "" for an empty one, as "..." gives. Keys
  // match by case, so "other" misses OTHER and the built-in P remains. A 611 entry with "*" wins
  // even over a 601 entry with the exact name: SPAN, not EM. TITLE directly under DOC does not
  // match "CHAPTER>TITLE" and takes the 601 value H4.
  const Case cases[] = {
      // Mapped, without a map: headings and paragraphs for text, nothing for the rest.
      {Mode::kMapped, "HEAD", {}, "H1"},
      {Mode::kMapped, "SECTION", {}, "(null)"},
      {Mode::kMapped, "NAME", {}, "H2"},
      {Mode::kMapped, "name", {}, "P"},
      {Mode::kMapped, "TITLE", {}, "H1"},
      {Mode::kMapped, "LVL0T", {}, "H1"},
      {Mode::kMapped, "LVL1T", {}, "H2"},
      {Mode::kMapped, "LVL2T", {}, "H3"},
      {Mode::kMapped, "LVL3T", {}, "H4"},
      {Mode::kMapped, "LVL4T", {}, "H5"},
      {Mode::kMapped, "HX", {}, "H1"},
      {Mode::kMapped, "OTHER", {}, "P"},
      {Mode::kMapped, "IMG", {}, "(null)"},
      {Mode::kMapped, "CODE", {}, "(null)"},
      {Mode::kMapped, "CHAPTER/{}", {}, "(null)"},
      // Mapped, with a map: by parent first, then by name; "..." keeps the content only.
      {Mode::kMapped, "CHAPTER/TITLE", {{611, "CHAPTER>TITLE", "H3"}, {601, "TITLE", "H4"}}, "H3"},
      {Mode::kMapped, "TITLE", {{611, "CHAPTER>TITLE", "H3"}, {601, "TITLE", "H4"}}, "H4"},
      {Mode::kMapped, "OTHER", {{601, "OTHER", "..."}}, ""},
      {Mode::kMapped, "SECTION", {{601, "*", "DIV"}}, "DIV"},
      {Mode::kMapped, "OTHER", {{611, "*", "SPAN"}, {601, "OTHER", "EM"}}, "SPAN"},
      {Mode::kMapped, "OTHER", {{601, "other", "EM"}}, "P"},
      // A group is written without tags when its element is mapped.
      {Mode::kMapped, "CHAPTER/{}", {{601, "CHAPTER", "DIV"}}, ""},
      // Simple structured: the built-in table; a map entry drops the tags.
      {Mode::kSimple, "LISTITEM", {}, "LI"},
      {Mode::kSimple, "HEADING6", {}, "H6"},
      {Mode::kSimple, "PARA", {}, "P"},
      {Mode::kSimple, "A", {}, "A"},
      {Mode::kSimple, "IMG", {}, "IMG"},
      {Mode::kSimple, "TITLE", {}, "H1"},
      {Mode::kSimple, "NAME", {}, "H2"},
      {Mode::kSimple, "OTHER", {}, "(null)"},
      {Mode::kSimple, "HEAD", {}, "(null)"},
      {Mode::kSimple, "TITLE", {{601, "TITLE", "H4"}}, "(null)"},
      {Mode::kSimple, "LISTITEM", {{601, "*", "DIV"}}, "(null)"},
      // HTML-like: the element's own name, whatever the map says.
      {Mode::kHTMLLike, "OTHER", {{601, "OTHER", "EM"}}, "OTHER"},
      {Mode::kHTMLLike, "name", {}, "name"},
      {Mode::kHTMLLike, "SECTION", {}, "SECTION"},
  };
  for (const Case& c : cases) {
    // Each row starts with only its own entries.
    Map(c.map);
    EXPECT_EQ(Text(exports->HtmlTagFor(tags.Node(c.node), tags.In(c.mode))), c.tag)
        << static_cast<int>(c.mode) << " " << c.node;
  }
}

TEST_F(ExportMgrTest, TextAfterStartTagsAttributeNamesAndEntityTexts) {
  // The exact key "OTHER=id" and the "*" entry both fit the attribute id, and the exact one gives
  // ID; alt has only "*" and becomes ALL. The entity values hold markup and must come out
  // unescaped.
  Map({{610, "OTHER", "<HR>"},
       {602, "OTHER=id", "ID"},
       {602, "*", "ALL"},
       {604, "&amp;", "&#38;"},
       {604, "&lt;", "<B>lt</B>"}});
  MkHandle id("id"), alt("alt"), amp("&amp;"), lt("&lt;"), gt("&gt;");
  MkElement* other = tags.Node("OTHER")->GetDefinition();
  MkElement* group = tags.Node("CHAPTER/{}")->GetDefinition();
  for (Mode mode : {Mode::kHTMLLike, Mode::kSimple, Mode::kMapped}) {
    MkEddInfo* model = tags.In(mode);
    // True for the simple mode as well as the mapped one: of the three, only HTML-like ignores
    // these entries.
    bool mapped = mode != Mode::kHTMLLike;
    EXPECT_EQ(Text(exports->AfterStartText(tags.Node("OTHER"), model)), mapped ? "<HR>" : "(null)");
    // NAME has no 610 entry, and these entries hold no "*" for that code, so nothing follows its
    // start tag.
    EXPECT_EQ(Text(exports->AfterStartText(tags.Node("NAME"), model)), "(null)");
    EXPECT_EQ(Text(exports->AfterStartText(tags.Node("CHAPTER/{}"), model)), "(null)");
    EXPECT_EQ(Text(exports->MapEntityText(&amp, model)), mapped ? "&#38;" : "(null)");
    EXPECT_EQ(Text(exports->MapEntityText(&lt, model)), mapped ? "<B>lt</B>" : "(null)");
    EXPECT_EQ(Text(exports->MapEntityText(&gt, model)), "(null)");
  }
  // The attribute map knows no modes: the walk asks it only in the mapped one.
  EXPECT_EQ(Text(exports->MapAttributeName(other, &id)), "ID");
  EXPECT_EQ(Text(exports->MapAttributeName(other, &alt)), "ALL");
  // A group has no name to look up, and even the "*" entry does not apply to it.
  EXPECT_EQ(Text(exports->MapAttributeName(group, &id)), "(null)");
  // With the entries gone the same questions give null, so the answers above came from the map and
  // not from built-in rules.
  Map({});
  EXPECT_EQ(Text(exports->MapAttributeName(other, &id)), "(null)");
  EXPECT_EQ(Text(exports->AfterStartText(tags.Node("OTHER"), tags.In(Mode::kMapped))), "(null)");
  EXPECT_EQ(Text(exports->MapEntityText(&amp, tags.In(Mode::kMapped))), "(null)");
}

// Entities by name, each of its own, for the file references' addresses.
class LinkEntities : public MkEntityListMgr {
 public:
  LinkEntities() { Init(); }
  // Looks up by name alone and ignores the kind. A null name, or one without text, is looked up as
  // "", and an unknown name gives null. The map keeps ownership of what is returned.
  MkEntity* FindEntity(const MkHandle* name, std::int32_t) override {
    auto found = entities.find(name && name->GetText() ? *name->GetText() : "");
    return found == entities.end() ? nullptr : found->second.get();
  }
  // Finds nothing, so an entity can reach the links only through FindEntity.
  MkEntity* FindInCurrentSet(const MkHandle*, std::int32_t) override { return nullptr; }
  // A null text makes an entity without text, as the "textless" case needs. The returned pointer
  // is borrowed, and adding the same name again replaces the entity it points to.
  MkEntity* Add(const std::string& name, const char* text) {
    auto entity = MkAdopt<MkEntity, MkEnd::DeleteSelf>(
        new MkEntity(101, new MkHandle(std::string_view(name)), text ? new MkHandle(text) : nullptr, 0, 0));
    return (entities[name] = std::move(entity)).get();
  }
  std::map<std::string, MkOwner<MkEntity, MkEnd::DeleteSelf>> entities;
};

// Gives the links under test an entity list with known content, owned by the document itself.
class LinkDocument : public TestDocument {
 public:
  MkEntityListMgr* GetEntityListMgr() override { return &links; }
  LinkEntities links;
};

TEST_F(ExportMgrTest, LinksAroundFileReferences) {
  LinkDocument doc;
  // This entity has both a text and a generated file name. The links must use the latter without
  // its folder: "/out/made & co.gif" becomes "made &amp; co.gif".
  doc.links.Add("made", "pics/made.gif")->SetValue1(MkMake<MkHandle>("/out/made & co.gif"));
  doc.links.Add("plain", "pics/a&b \"1\".gif");
  doc.links.Add("textless", nullptr);
  struct Case {
    const char* entity;
    std::int16_t targetKind;
    std::int16_t contentType;
    const char* start;
    const char* end;
  };
  // The target kind chooses the tag: 2004 and 2014 give IMG, 777 and 2016 give A. The content type
  // separately decides the <BR>, so 2016 in model-group content gets a <BR> before an ordinary
  // link. Ampersands and quotes are escaped because the address stands inside a quoted attribute;
  // an unknown entity still gives a link, to "/".
  const Case cases[] = {
      // The generated file's name, else "/" and the entity's text.
      {"made", 777, MkContentType::kMixed, "<A HREF = \"made &amp; co.gif\" >", "</A >"},
      {"plain", 777, MkContentType::kMixed, "<A HREF = \"/pics/a&amp;b &quot;1&quot;.gif\" >", "</A >"},
      {"textless", 777, MkContentType::kMixed, "<A HREF = \"/\" >", "</A >"},
      {"unknown", 777, MkContentType::kMixed, "<A HREF = \"/\" >", "</A >"},
      // Images for the kinds that count as pictures; a line break first in model-group content.
      {"plain", 2004, MkContentType::kMixed, "<IMG SRC = \"/pics/a&amp;b &quot;1&quot;.gif\" >", "</IMG>"},
      {"made", 2014, MkContentType::kModelGroup, "<BR><IMG SRC = \"made &amp; co.gif\" >", "</IMG>"},
      {"made", 2016, MkContentType::kModelGroup, "<BR><A HREF = \"made &amp; co.gif\" >", "</A >"},
  };
  for (const Case& c : cases) {
    MkHandle name(c.entity);
    auto ref = MkAdopt<MkFileRef, MkEnd::DeleteSelf>(new MkFileRef(&name, 101, nullptr, 0));
    // Start and end are asked with the same arguments, since the end tag must belong to the
    // element that the start opened.
    EXPECT_EQ(Text(exports->LinkStart(ref.get(), &doc, c.targetKind, c.contentType)), c.start) << c.entity;
    EXPECT_EQ(Text(exports->LinkEnd(ref.get(), &doc, c.targetKind, c.contentType)), c.end) << c.entity;
  }
}

}  // namespace
