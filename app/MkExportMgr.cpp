/*
 * Produces the pieces of markup written around a document's content when HTML is generated, and
 * tracks which paste fits the last cut or copy. Reset empties the five map tables and reloads them
 * from the map file through AddMapEntry; the tag, attribute and entity methods then look names up
 * there. ModeOf decides from the document's model whether names are kept, a built-in table is used
 * or the map applies. A null piece means there is nothing to write, whereas an empty piece is a
 * deliberate result that stops further fallback.
 */
#include "app/MkExportMgr.h"

#include <memory>

#include "app/MkTeXMapFile.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vfs.h"
#include "kit/core/vpath.h"
#include "syntax/MkOutputEscapes.h"
#include "views/MkEditCommands.h"

VK_DEFINE_CLASS(MkExportMgr, MkManager)

namespace {
// Not owned: SetInstance only stores the pointer, and Destroy clears it when it refers to the
// manager being destroyed.
MkExportMgr* g_instance = nullptr;

constexpr std::string_view kDoctype = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\" >";
constexpr std::string_view kHeaderOpen = "<HTML><HEAD><TITLE>";
constexpr std::string_view kHeaderClose = "</TITLE></HEAD><BODY>";
constexpr std::string_view kFooter = "</BODY></HTML>";
constexpr std::string_view kLineBreak = "<BR>";
constexpr std::string_view kImageOpen = "<IMG SRC = \"";
constexpr std::string_view kLinkOpen = "<A HREF = \"";
constexpr std::string_view kAddressClose = "\" >";
constexpr std::string_view kImageEnd = "</IMG>";
constexpr std::string_view kLinkEnd = "</A >";
constexpr std::string_view kRootPrefix = "/";
constexpr char kParentSeparator = '>';
constexpr char kAttributeSeparator = '=';

// The view points into the handle's own string, so it must not outlive the handle or a change of
// its text. Null and textless handles give an empty view.
std::string_view TextOf(const MkHandle* handle) {
  const std::string* text = handle ? handle->GetText() : nullptr;
  return text ? std::string_view(*text) : std::string_view();
}

// A new piece the caller owns, as the generation walk takes it.
MkHandle* Piece(std::string_view text) {
  return MkMake<MkHandle>(text).release();
}

// Keeps two cases apart: no entry gives null, while an entry with an empty value gives an empty
// piece.
MkHandle* ValueOf(const MkMapTable::Entry* entry) {
  return entry ? Piece(entry->valueText) : nullptr;
}

// The nearest named node above the node in the model's tree.
MkEddData* NamedAncestor(MkEddData* node) {
  // The search starts at the parent, so the node itself is never the answer. Unnamed groups on the
  // way up are passed over.
  for (auto* up = node ? vcast<MkEddData>(node->GetParent()) : nullptr; up;
       up = vcast<MkEddData>(up->GetParent()))
    if (up->IsNamed()) return up;
  return nullptr;
}

// The default tag of an element with text: headings by name, else a paragraph.
std::string_view DefaultTag(std::string_view name) {
  if (name == "LVL0T" || name == "TITLE") return "H1";
  if (name == "LVL1T" || name == "NAME") return "H2";
  if (name == "LVL2T") return "H3";
  if (name == "LVL3T") return "H4";
  if (name == "LVL4T") return "H5";
  // Comes after the exact names, so it only catches other names starting with H: HEAD becomes H1,
  // while LVL2T has already become H3.
  if (!name.empty() && name.front() == 'H') return "H1";
  return "P";
}

// The simple-structured type's tags; empty for an element without.
std::string_view BuiltInTag(std::string_view name) {
  struct Row {
    std::string_view name;
    std::string_view tag;
  };
  static constexpr Row kTable[] = {
      {"A", "A"},         {"IMG", "IMG"},     {"PARA", "P"},      {"POSITION", "P"},  {"QUOTE", "P"},
      {"TITLE", "H1"},    {"HEADING1", "H1"}, {"NAME", "H2"},     {"HEADING2", "H2"}, {"HEADING3", "H3"},
      {"HEADING4", "H4"}, {"HEADING5", "H5"}, {"HEADING6", "H6"}, {"LIST", "OL"},     {"LISTITEM", "LI"},
  };
  // The match is exact, including case: HEADING3 gives H3 and heading3 gives nothing.
  for (const Row& row : kTable)
    if (row.name == name) return row.tag;
  return {};
}

// Text as an HTML attribute value in double quotes.
std::string AttributeValue(std::string_view text) {
  std::string out;
  // Double quotes are replaced after HTMLText has run, so the ampersand of the quote's entity is
  // not escaped a second time. Without this step a quote in an address would end the attribute
  // early.
  for (char c : MkOutputEscapes::HTMLText(text)) {
    if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}
}  // namespace

void MkExportMgr::Init() {
  MkManager::Init();
  Reset();
}

void MkExportMgr::Destroy() {
  // Another manager that has become the global one in the meantime stays in place.
  if (g_instance == this) g_instance = nullptr;
  ForgetParseLogPage();
  m_clipUnit.reset();
  m_clipRef.reset();
  MkManager::Destroy();
}

MkExportMgr* MkExportMgr::Instance() {
  return g_instance;
}
void MkExportMgr::SetInstance(MkExportMgr* manager) {
  g_instance = manager;
}

void MkExportMgr::Reset() {
  // Fresh tables replace the old ones, so a second Reset does not add the file's entries to those
  // already loaded. The loop runs over pointers so that the members themselves are assigned.
  for (MkMapTable* map : {&m_tagMap, &m_attributeMap, &m_entityMap, &m_extraMap, &m_contextTagMap})
    *map = MkMapTable();
  LoadHtmlMap();
}

void MkExportMgr::LoadHtmlMap() {
  LoadHtmlMapFrom(vpath::Join(vfs::ProgramDirectory(), kMapFileName));
}

void MkExportMgr::LoadHtmlMapFrom(const std::string& path) {
  // The loader receives this manager as the target for the file's records, which AddMapEntry sorts
  // into the tables.
  MkTeXMapFile::LoadInto(this, path);
}

// The second number is ignored; the first alone picks the table. An unknown code returns before
// anything is stored.
void MkExportMgr::AddMapEntry(std::int32_t code, std::int32_t, std::string keyName, std::int32_t keyNumber,
                              std::string valueText, std::int32_t valueNumber) {
  MkMapTable* map = nullptr;
  switch (code) {
    case MkTeXMapFile::kTagCode:
      map = &m_tagMap;
      break;
    case MkTeXMapFile::kAttributeCode:
      map = &m_attributeMap;
      break;
    case MkTeXMapFile::kEntityCode:
      map = &m_entityMap;
      break;
    case MkTeXMapFile::kAfterStartCode:
      map = &m_extraMap;
      break;
    case MkTeXMapFile::kContextTagCode:
      map = &m_contextTagMap;
      break;
    default:
      return;
  }
  map->Add(std::move(keyName), keyNumber, std::move(valueText), valueNumber);
}

// The HTML test comes first and wins if both would hold. A null model falls through to the mapped
// mode.
MkExportMgr::Mode MkExportMgr::ModeOf(MkEddInfo* model) {
  if (model && model->IsHTMLDoctype()) return Mode::kHTMLLike;
  if (model && model->IsZZTMLDoctype()) return Mode::kSimple;
  return Mode::kMapped;
}

// ---- the frame -----------------------------------------------------------------------------------

MkHandle* MkExportMgr::HtmlDoctype() {
  return Piece(kDoctype);
}

// The title goes in unescaped, so the caller must pass finished HTML text. A null title leaves the
// title element empty.
MkHandle* MkExportMgr::HtmlHeaderWithTitle(std::int16_t, MkEddInfo* model, const MkHandle* title) {
  if (ModeOf(model) == Mode::kHTMLLike) return nullptr;
  std::string header(kHeaderOpen);
  header += TextOf(title);
  header += kHeaderClose;
  return Piece(header);
}

MkHandle* MkExportMgr::HtmlHeader(std::int16_t unitKind, MkEddInfo* model) {
  return HtmlHeaderWithTitle(unitKind, model, nullptr);
}

MkHandle* MkExportMgr::HtmlFooter(std::int16_t, MkEddInfo* model) {
  return ModeOf(model) == Mode::kHTMLLike ? nullptr : Piece(kFooter);
}

// ---- tags ----------------------------------------------------------------------------------------

MkHandle* MkExportMgr::HtmlTagFor(MkEddData* definition, MkEddInfo* model) {
  if (!definition) return nullptr;
  switch (ModeOf(model)) {
    case Mode::kHTMLLike:
      // A definition without a name gives null here, not an empty piece.
      return definition->GetName() ? Piece(TextOf(definition->GetName())) : nullptr;
    case Mode::kSimple:
      return BuiltInTagFor(definition);
    case Mode::kMapped:
      break;
  }
  // Any non-null result ends the search, even an empty piece, so an element mapped to no tags does
  // not get a default tag after all.
  if (MkHandle* mapped = MappedTagFor(definition)) return mapped;
  // An XML element of mixed content, (#PCDATA|a)*, holds its repeated group once: the group is
  // mixed and the element a group that admits character data. Both are elements with text.
  std::int32_t type = definition->GetContentType();
  if (type != MkContentType::kPCData && type != MkContentType::kMixed && type != MkContentType::kMixedGroup)
    return nullptr;
  // Only elements with text get this far: an unmapped LVL1T of character data becomes H2 and an
  // unmapped PARA becomes P, while an unmapped element of pure model-group content has already
  // returned null.
  return Piece(DefaultTag(TextOf(definition->GetName())));
}

MkHandle* MkExportMgr::BuiltInTagFor(MkEddData* definition) {
  std::string_view name = TextOf(definition ? definition->GetName() : nullptr);
  // Being listed in the map is enough to suppress the built-in tag; the mapped value is not read.
  // PARA gives P until the map has an entry for PARA, and null from then on.
  if (m_tagMap.FindByName(name)) return nullptr;
  std::string_view tag = BuiltInTag(name);
  return tag.empty() ? nullptr : Piece(tag);
}

MkHandle* MkExportMgr::MappedTagFor(MkEddData* definition) {
  if (!definition) return nullptr;
  bool named = definition->IsNamed() != 0;
  // An unnamed group is looked up under the nearest named node above it. A hit gives the group an
  // empty piece, which keeps HtmlTagFor from adding a default tag inside an element that is
  // already mapped.
  MkEddData* subject = named ? definition : NamedAncestor(definition);
  if (!subject) return nullptr;
  std::string_view name = TextOf(subject->GetName());
  const MkMapTable::Entry* found = nullptr;
  // A key joins parent and element: TITLE below CHAPTER is looked up as CHAPTER>TITLE. The parent
  // is the nearest named ancestor, so groups between the two do not matter. With an empty context
  // table no key is built.
  if (MkEddData* parent = NamedAncestor(definition); parent && !m_contextTagMap.IsEmpty()) {
    std::string key(TextOf(parent->GetName()));
    key += kParentSeparator;
    key += name;
    found = m_contextTagMap.FindByName(key);
  }
  // The plain name is tried only when no context entry matched, so the more specific rule wins.
  if (!found) found = m_tagMap.FindByName(name);
  if (!found) return nullptr;
  if (found->valueText == kNoTags || !named) return Piece({});
  return Piece(found->valueText);
}

MkHandle* MkExportMgr::AfterStartText(MkEddData* definition, MkEddInfo* model) {
  // Applies in the simple and the mapped modes alike. Unnamed groups get nothing, having no start
  // tag of their own to follow.
  if (ModeOf(model) == Mode::kHTMLLike || !definition || !definition->IsNamed()) return nullptr;
  return ValueOf(m_extraMap.FindByName(TextOf(definition->GetName())));
}

MkHandle* MkExportMgr::MapAttributeName(MkElement* element, const MkHandle* attributeName) {
  if (!element || !element->IsNamed()) return nullptr;
  // The attribute FILE of element IMAGE is looked up as IMAGE=FILE. Names are used as they stand,
  // so the map must spell them the same way. Null means the map has no name for it.
  std::string key(TextOf(element->GetName()));
  key += kAttributeSeparator;
  key += TextOf(attributeName);
  return ValueOf(m_attributeMap.FindByName(key));
}

// Null tells the caller that no replacement applies, either because the document is HTML already
// or because the map lacks this text.
MkHandle* MkExportMgr::MapEntityText(const MkHandle* entityText, MkEddInfo* model) {
  if (ModeOf(model) == Mode::kHTMLLike) return nullptr;
  return ValueOf(m_entityMap.FindByName(TextOf(entityText)));
}

// ---- links ---------------------------------------------------------------------------------------

std::string MkExportMgr::LinkAddress(MkFileRef* reference, MkManager* doc) {
  if (!reference) return {};
  // The output name comes first and is used whole, without the leading slash. Its handle is taken
  // over and deleted here, whereas the output path below is only read.
  std::unique_ptr<MkHandle> second(reference->GetOutputName(doc));
  if (second && !TextOf(second.get()).empty()) return AttributeValue(TextOf(second.get()));
  // The fallbacks start at the root: an output path docs/a.htm gives /docs/a.htm. If neither the
  // path nor the entity supplies text, the slash alone remains.
  std::string address(kRootPrefix);
  if (auto* first = vcast<MkHandle>(reference->GetOutputPath(doc)); first && !TextOf(first).empty()) {
    address += TextOf(first);
  } else {
    // The entity's text, when the document knows the entity; a reference whose entity is gone
    // links to nothing rather than stopping the output.
    MkDocumentServices* services = MkDocumentServices::Of(doc);
    MkEntityListMgr* entities = services ? services->GetEntityListMgr() : nullptr;
    const auto* name = vcast<MkHandle>(reference->GetEntityName());
    MkEntity* entity = entities && name ? entities->Find(name, reference->GetKind()) : nullptr;
    if (entity) address += TextOf(entity->GetText());
  }
  return AttributeValue(address);
}

MkHandle* MkExportMgr::LinkStart(MkFileRef* reference, MkManager* doc, std::int16_t targetKind,
                                 std::int16_t contentType) {
  // The order of the parts matters: for a target of kind 2004 in model-group content the piece is
  // the line break, the image opening, the escaped address and the closing quote and bracket.
  std::string text;
  if (contentType == MkContentType::kModelGroup) text += kLineBreak;
  text += IsImage(targetKind) ? kImageOpen : kLinkOpen;
  text += LinkAddress(reference, doc);
  text += kAddressClose;
  return Piece(text);
}

// Uses the same test as LinkStart, so both calls need the same targetKind or the end tag will not
// match the start. The line break needs no counterpart.
MkHandle* MkExportMgr::LinkEnd(MkFileRef*, MkManager*, std::int16_t targetKind, std::int16_t) {
  return Piece(IsImage(targetKind) ? kImageEnd : kLinkEnd);
}

// Keeps the store to one sort of content: noting a unit drops the kept reference, noting a
// reference drops the unit, and noting text drops both. The new unit or reference itself arrives
// separately through SetClipUnit or SetClipRef. Any other command leaves the note and the store
// untouched.
void MkExportMgr::NoteClipboardCommand(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kCutUnit:
    case MkEditCmd::kCopyUnit:
      m_clipboardCommand = command;
      m_clipRef.reset();
      return;
    case MkEditCmd::kCutReference:
    case MkEditCmd::kCopyReference:
      m_clipboardCommand = command;
      m_clipUnit.reset();
      return;
    case MkEditCmd::kCutText:
    case MkEditCmd::kCopyText:
      m_clipboardCommand = command;
      m_clipUnit.reset();
      m_clipRef.reset();
      return;
    default:
      return;
  }
}

// Cut and copy lead to the same paste. Before the first noted command the stored value is 0, which
// matches no case and gives kNoCommand.
std::int32_t MkExportMgr::PasteCommand() const {
  switch (m_clipboardCommand) {
    case MkEditCmd::kCutUnit:
    case MkEditCmd::kCopyUnit:
      return MkEditCmd::kPasteUnit;
    case MkEditCmd::kCutReference:
    case MkEditCmd::kCopyReference:
      return MkEditCmd::kPasteReference;
    case MkEditCmd::kCutText:
    case MkEditCmd::kCopyText:
      return MkEditCmd::kPasteText;
    default:
      return MkEditCmd::kNoCommand;
  }
}
