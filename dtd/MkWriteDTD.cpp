/*
 * Turns an MkEddInfo model into DTD declaration text, in SGML or XML form according to the
 * command. ElementDecls, EntityDecls and NotationDecls walk the model's sets and append one
 * declaration at a time; for an element, ContentSpec chooses between a keyword, a flat mixed
 * choice and the recursive ContentModel. In XML, names and identifiers are checked first, and
 * MkOutputEscapes::Unwritable is thrown for what XML can not hold, so a caller may get an
 * exception instead of a handle. The set m_included links two steps: ElementDecls has
 * CollectIncluded fill it before ContentSpec reads it.
 */
#include "dtd/MkWriteDTD.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntityLiteral.h"
#include "dtd/MkEntitySet.h"
#include "dtd/MkExceptionSet.h"
#include "dtd/MkExternalEntity.h"
#include "dtd/MkNotation.h"
#include "dtd/MkNotationSet.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkPairInt.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/tree/MkContentCodes.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkDocSyntax.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkOutputEscapes.h"
#include "syntax/MkReservedWords.h"

VK_DEFINE_CLASS(MkWriteDTD, MkSharedData)

namespace {
constexpr const char* kFourBlanks = "    ";

// The names XML defines itself; declaring them again is an error for other tools.
constexpr std::array<std::string_view, 5> kPredefined = {"lt", "gt", "apos", "quot", "amp"};

// A null handle and a handle without text both give an empty string, so callers pass optional
// names and values without testing them.
std::string TextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// The handle is the caller's: it is either put in a unique_ptr or given to MkObject::Delete once
// its text is appended.
MkHandle* NewText(const std::string& text) {
  return new MkHandle(std::string_view(text));
}

const char* OccurrenceMark(std::int32_t occurrence) {
  switch (occurrence) {
    case MkOccurrence::kOptional:
      return "?";
    case MkOccurrence::kZeroOrMore:
      return "*";
    case MkOccurrence::kOneOrMore:
      return "+";
    // Exactly once has no mark, and a code outside the three above is written the same way.
    default:
      return "";
  }
}

bool IsPredefined(const MkEntity* entity) {
  // The comparison is exact, case included: "lt" matches, "LT" does not.
  std::string name = TextOf(entity->GetName());
  return std::find(kPredefined.begin(), kPredefined.end(), name) != kPredefined.end();
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The separator goes before every part but the first, so {a, b} with "|" gives "a|b" and a
    // single part stands alone.
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// The names of a group list (name-only entries), in order.
std::vector<std::string> GroupNames(MkIList* group) {
  std::vector<std::string> names;
  // List positions run from 1 to Count. A null group counts as empty, and an entry without a name
  // is left out.
  for (std::int32_t p = 1, n = group ? group->Count() : 0; p <= n; ++p)
    if (const std::string* name = group->NameAt(p)) names.push_back(*name);
  return names;
}
}  // namespace

// The model is only borrowed, so it has to outlive the writer.
MkWriteDTD::MkWriteDTD(MkEddInfo* model, std::int32_t command) {
  Init();
  m_model = model;
  m_command = command;
}

// Two commands produce XML; any other command gives the SGML form in every branch that asks here.
bool MkWriteDTD::IsXML() const {
  return m_command == MkOutputCode::kXML || m_command == MkOutputCode::kXMLAlt;
}

// The writer deletes itself, so it must have been made with new and must not be touched after this
// call.
void MkWriteDTD::Release() {
  delete this;
}

// ---- texts of the document syntax ---------------------------------------------------------------

std::string MkWriteDTD::ReservedName(std::int16_t number, const char* usual) {
  // XML's keywords are its own: an SGML document's substitutes are no XML.
  if (IsXML()) return usual;
  // Each link may be missing: without a model, syntax, word table or non-empty word, the usual
  // keyword is written.
  MkDocSyntax* syntax = m_model ? m_model->GetDocSyntax() : nullptr;
  MkReservedWords* words = syntax ? syntax->GetReservedWords() : nullptr;
  const MkHandle* word = words ? words->GetWord(number) : nullptr;
  return word && word->IsNotEmpty() ? TextOf(word) : std::string(usual);
}

// `escapeMarkup`: an attribute value, whose '&' (and in XML '<') would be read as markup.
// `entityValue`: an entity value, whose references are replaced when it is read.
// Neither: a system or public literal, which holds no references at all.
std::string MkWriteDTD::Literal(const std::string& text, bool escapeMarkup, bool entityValue) {
  MkDocSyntaxMgr syntax(nullptr, m_model ? m_model->GetDocSyntax() : nullptr, nullptr);
  // Takes the delimiter the document syntax defines for the role, or the usual one when that is
  // null or empty.
  auto delimiter = [&](std::int16_t role, const char* usual) {
    MkHandle* found = syntax.GetDelimiterString(role);
    return found && found->IsNotEmpty() ? TextOf(found) : std::string(usual);
  };
  std::string value;
  if (entityValue) {
    value = MkEntityValueText(syntax, text, IsXML());
  } else {
    // With the usual delimiters the value a&b becomes a&#38;b, and in XML '<' becomes &#60;. This
    // runs before UTF8Text, since the '&' of a reference added earlier would itself be escaped
    // here.
    for (char c : text) {
      if (!(escapeMarkup && (c == '&' || (c == '<' && IsXML())))) {
        value += c;
        continue;
      }
      value += delimiter(MkDelimRole::kCro, "&#") + std::to_string(static_cast<unsigned char>(c)) +
               delimiter(MkDelimRole::kRefc, ";");
    }
  }
  // An XML file is UTF-8: where a literal takes references, a byte that is no UTF-8 is one.
  if (IsXML() && (escapeMarkup || entityValue)) value = MkOutputEscapes::UTF8Text(value);
  // The last argument tells MkAppendLiteral whether references may stand in the literal. It is
  // false for identifiers, where a reference would be read as plain characters.
  MkHandle out("");
  MkAppendLiteral(out, syntax, value, escapeMarkup || entityValue);
  return TextOf(&out);
}

std::string MkWriteDTD::IdLiteral(const std::string& text, bool publicId, const std::string& owner) {
  if (IsXML() && !(publicId ? MkOutputEscapes::IsXMLPublicId(text) : MkOutputEscapes::IsXMLCharacters(text)))
    throw MkOutputEscapes::Unwritable("The " + std::string(publicId ? "public" : "system") + " identifier of " + owner +
                                          " holds characters XML can not hold there: the XML is not written",
                                      true);
  // Both flags are false, so the identifier skips the escaping and the UTF-8 step; in XML its
  // characters have already passed the check above.
  return Literal(text, false, false);
}

std::string MkWriteDTD::Name(const MkHandle* name, std::string_view kind, bool token) {
  return Name(TextOf(name), kind, token);
}

// For SGML the text comes back as it is, even when empty. In XML a failed check throws, with the
// kind and the text in the error, so a caller that only wants the check may ignore the result.
std::string MkWriteDTD::Name(std::string text, std::string_view kind, bool token) {
  if (IsXML() && !(token ? MkOutputEscapes::IsXMLNameToken(text) : MkOutputEscapes::IsXMLName(text)))
    throw MkOutputEscapes::Unwritable::BadName(kind, text, token);
  return text;
}

// ---- header and document type -------------------------------------------------------------------

MkHandle* MkWriteDTD::XMLHeader() {
  return NewText("<?xml version = \"1.0\" ?>\n");
}

MkHandle* MkWriteDTD::DoctypeOpen() {
  MkExceptionSet* elements = m_model ? m_model->GetElementSet() : nullptr;
  // The root is looked up by the id the element set keeps. Its name goes through Name, so in XML a
  // name that is no XML name stops the prolog here.
  MkElement* root = elements ? elements->ElementById(elements->GetRootElementId()) : nullptr;
  // Without a root element the document type keeps the name it was given.
  std::string name = Name(root ? root->GetName() : m_model ? m_model->GetDoctypeName() : nullptr, "document type");
  return NewText("<!DOCTYPE " + name + "\n[\n");
}

MkHandle* MkWriteDTD::DoctypeClose() {
  return NewText("\n]>\n");
}

// ---- element declarations -----------------------------------------------------------------------

void MkWriteDTD::CollectIncluded() {
  m_included.clear();
  MkExceptionSet* elements = m_model ? m_model->GetElementSet() : nullptr;
  MkIList* list = elements ? elements->GetList() : nullptr;
  // Work list of element ids still to visit. It starts with the non-transient elements that have
  // inclusions of their own, then grows by what each visited element contains or includes.
  std::vector<std::int32_t> open;
  for (std::int32_t p = 1, n = list ? list->Count() : 0; p <= n; ++p) {
    auto* element = vcast<MkElement>(list->ObjectAt(p));
    MkIList* inclusions = element && !element->IsTransient() ? element->GetInclusions() : nullptr;
    if (inclusions && inclusions->Count() > 0) open.push_back(element->GetElementId());
  }
  while (!open.empty()) {
    const std::int32_t id = open.back();
    open.pop_back();
    // The result set doubles as the visited mark: an id met again is dropped, which ends the loop
    // even when elements contain each other. If element 3 holds 4 and includes 7, the set becomes
    // 3, 4, 7 and whatever 4 and 7 reach.
    if (!m_included.insert(id).second) continue;
    // The model can not be null here, because ids enter the work list only from its own element
    // set.
    MkElement* element = m_model->ElementById(id);
    if (!element) continue;
    if (MkList* tokens = element->GetContentTokens())
      for (std::int32_t p = 1; p <= tokens->Count(); ++p)
        if (auto* token = vcast<MkPairInt>(tokens->GetAt(p))) open.push_back(token->GetSecond());
    if (MkIList* inclusions = element->GetInclusions())
      for (std::int32_t p = 1; p <= inclusions->Count(); ++p) open.push_back(inclusions->NumberAt(p));
  }
}

MkHandle* MkWriteDTD::ElementDecls() {
  auto out = std::make_unique<MkHandle>("");
  MkExceptionSet* elements = m_model ? m_model->GetElementSet() : nullptr;
  MkIList* list = elements ? elements->GetList() : nullptr;
  // Must come before the loop: ContentSpec looks up each element in the set, and an element may be
  // reached by an inclusion of one that stands later in the list.
  if (IsXML()) CollectIncluded();
  for (std::int32_t p = 1, n = list ? list->Count() : 0; p <= n; ++p) {
    auto* element = vcast<MkElement>(list->ObjectAt(p));
    // The display groups of inclusions and exclusions are the editor's, not the DTD's.
    if (!element || element->IsTransient()) continue;
    MkHandle* declaration = ElementDecl(element);
    // Appending leaves the piece with this method, which therefore deletes it right after. The
    // result itself sits in a unique_ptr, so it is freed if a later declaration throws.
    out->AppendHandle(declaration);
    MkObject::Delete(declaration);
    if (!element->HasAttributes()) continue;
    MkHandle* attributes = AttListDecl(element);
    out->AppendHandle(attributes);
    MkObject::Delete(attributes);
  }
  out->AppendText(std::string_view("\n"));
  return out.release();
}

MkHandle* MkWriteDTD::ElementDecl(MkElement* element) {
  // Group elements have no name and no declaration of their own; their content appears inside the
  // model of the element that uses them.
  if (!element || !element->IsNamed()) return NewText("");
  std::string out = "<!ELEMENT " + Name(element->GetName(), "element") + "\t";
  // SGML's tag omission part: both tags are required, except that an EMPTY element has no end tag
  // and so gets "- O". XML has no such part, and writing it would break the declaration.
  if (!IsXML()) out += element->GetContentType() == MkContentType::kEmpty ? " - O " : " - - ";
  out += ContentSpec(element);
  out += "\t>\n";
  return NewText(out);
}

std::string MkWriteDTD::ContentSpec(MkElement* element) {
  const std::int32_t type = element->GetContentType();
  // An inclusion exception admits its elements anywhere below: ANY admits them in XML. Declared
  // content (EMPTY, character data) takes no inclusions.
  if (IsXML() && m_included.contains(element->GetElementId()) &&
      (type == MkContentType::kModelGroup || type == MkContentType::kMixed || type == MkContentType::kMixedGroup ||
       type == MkContentType::kPCData))
    return "ANY";
  switch (type) {
    case MkContentType::kPCData:
      return "(#PCDATA)";
    // XML has no declared content but EMPTY: the text is character data there.
    case MkContentType::kRCData:
      return IsXML() ? "(#PCDATA)" : "RCDATA";
    case MkContentType::kCData:
      return IsXML() ? "(#PCDATA)" : "CDATA";
    case MkContentType::kEmpty:
      return "EMPTY";
    case MkContentType::kModelGroup:
    case MkContentType::kMixed:
    case MkContentType::kMixedGroup:
      // Only these three types have tokens to write. The flat mixed form is tried first, the
      // nested model is the other case.
      if (WritesMixed(element)) return MixedContent(element);
      // Passing kModelGroup keeps the outermost group free of its own #PCDATA; nested groups bring
      // their own type. A sequence of a and a repeated mixed group holding b thus gives
      // (a,(#PCDATA|b)*). The unique_ptr frees the handle after its text is copied.
      return TextOf(
          std::unique_ptr<MkHandle>(ContentModel(element, MkContentType::kModelGroup, MkOccurrence::kOnce))
              .get());
    default:
      // ANY, undeclared elements and codes without a form of their own admit any content.
      return "ANY";
  }
}

bool MkWriteDTD::WritesMixed(MkElement* element) {
  std::int32_t type = element->GetContentType();
  // Character data directly in the element's own group is written flat in SGML and XML alike.
  if (type == MkContentType::kMixed) return true;
  if (type != MkContentType::kMixedGroup) return false;
  // XML knows mixed content only as one flat starred choice. SGML keeps a model whose character
  // data sits deeper, unless the model is just the one mixed group.
  if (IsXML()) return true;
  MkList* tokens = element->GetContentTokens();
  if (!tokens || tokens->Count() != 1) return false;
  auto* token = vcast<MkPairInt>(tokens->GetAt(1));
  MkElement* group = token ? m_model->ElementById(token->GetSecond()) : nullptr;
  // The single token must lead to an unnamed group of type kMixed. Then the outer group adds
  // nothing, and MixedContent can write the inner members as the element's own.
  return group && !group->IsNamed() && group->GetContentType() == MkContentType::kMixed;
}

std::string MkWriteDTD::MixedContent(MkElement* element) {
  std::vector<std::string> names;
  std::vector<std::int32_t> seenGroups;
  // The lambda receives itself as `self`, since it has no name to call itself by. Unnamed groups
  // are entered and their members land in the same list, so a, (b|a) gives (#PCDATA|a|b)*.
  // Connectors and occurrence marks of the members are dropped, as the outer star admits any order
  // and number.
  auto gather = [&](auto& self, MkElement* holder) -> void {
    MkList* tokens = holder->GetContentTokens();
    for (std::int32_t p = 1, n = tokens ? tokens->Count() : 0; p <= n; ++p) {
      auto* token = vcast<MkPairInt>(tokens->GetAt(p));
      MkElement* member = token ? m_model->ElementById(token->GetSecond()) : nullptr;
      if (!member) continue;
      if (member->IsNamed()) {
        std::string name = Name(member->GetName(), "element");
        // XML forbids a name twice in one mixed model, so a repeat is skipped and the first
        // position counts.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        continue;
      }
      // A group met twice (a damaged model may hold a cycle) is gathered once.
      std::int32_t id = member->GetElementId();
      if (std::find(seenGroups.begin(), seenGroups.end(), id) != seenGroups.end()) continue;
      seenGroups.push_back(id);
      self(self, member);
    }
  };
  gather(gather, element);
  // Without element names there is no choice to repeat, so the star is left off.
  if (names.empty()) return "(#PCDATA)";
  return "(#PCDATA|" + Join(names, "|") + ")*";
}

MkHandle* MkWriteDTD::ContentModel(MkElement* element, std::int32_t contentType, std::int32_t occurrence) {
  if (!element) return NewText("");
  // Ids of the groups now being written, outermost first. A group found on this path would contain
  // itself and is left out. As each id is removed when its group ends, the same group may still be
  // written twice side by side, unlike in MixedContent.
  std::vector<std::int32_t> path;
  auto build = [&](auto& self, MkElement* holder, std::int32_t type,
                   std::int32_t groupOccurrence) -> std::string {
    // The connector is the holder's and applies between all its members. Anything that is neither
    // a sequence nor an all-of group is written as a choice.
    std::int32_t connector = holder->GetConnector();
    // XML has no all-of group: it becomes a repeated choice, which admits every order.
    bool repeatedChoice = IsXML() && connector == MkConnector::kAllOf;
    std::string_view separator = connector == MkConnector::kSequence                   ? ","
                                 : connector == MkConnector::kAllOf && !repeatedChoice ? "&"
                                                                                       : "|";
    path.push_back(holder->GetElementId());
    std::vector<std::string> parts;
    MkList* tokens = holder->GetContentTokens();
    for (std::int32_t p = 1, n = tokens ? tokens->Count() : 0; p <= n; ++p) {
      // The second number of a token is the member's element id, the first is how often it occurs
      // at this place. The mark therefore belongs to the use, not to the member element.
      auto* token = vcast<MkPairInt>(tokens->GetAt(p));
      MkElement* member = token ? m_model->ElementById(token->GetSecond()) : nullptr;
      // A token naming no element of the set is left out.
      if (!member) continue;
      if (member->IsNamed()) {
        parts.push_back(Name(member->GetName(), "element") + OccurrenceMark(token->GetFirst()));
      } else if (std::find(path.begin(), path.end(), member->GetElementId()) == path.end()) {
        // A nested group gets its own content type and the occurrence from the token that uses it.
        // A sequence of a and a zero-or-more choice of b and c comes out as (a,(b|c)*).
        parts.push_back(self(self, member, member->GetContentType(), token->GetFirst()));
      }
    }
    path.pop_back();
    std::string out;
    // Character data leads a mixed group: members a and b of a choice give (#PCDATA|a|b). A group
    // with no members left is written (#PCDATA), because empty parentheses are no valid model.
    if (type == MkContentType::kMixed && !parts.empty())
      out = "(#PCDATA|";
    else
      out = parts.empty() ? "(#PCDATA" : "(";
    out += Join(parts, separator);
    if (repeatedChoice) return out + ")*";
    // A named element's own group occurrence is never written: a repeated outermost group is a
    // single token naming a group element.
    return out + ")" + (holder->IsNamed() ? "" : OccurrenceMark(groupOccurrence));
  };
  return NewText(build(build, element, contentType, occurrence));
}

// ---- attribute-list declarations -----------------------------------------------------------------

MkHandle* MkWriteDTD::AttListDecl(MkElement* element) {
  MkAttListSet* set = m_model ? m_model->GetAttListSet() : nullptr;
  // The list is owned here and lives to the end of the method; `kept` holds bare pointers to its
  // entries.
  std::unique_ptr<MkList> definitions(set && element ? set->DefinitionsForElement(element) : nullptr);
  // The first definition of a name holds; a later one of the same name is not declared again.
  std::vector<MkAttDefinition*> kept;
  std::vector<std::string> names;
  for (std::int32_t p = 1, n = definitions ? definitions->Count() : 0; p <= n; ++p) {
    auto* definition = vcast<MkAttDefinition>(definitions->GetAt(p));
    if (!definition) continue;
    std::string name = TextOf(definition->GetName());
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
    kept.push_back(definition);
  }
  // Checked after the filtering, so that an ATTLIST without any definition is never opened.
  if (kept.empty()) return NewText("");
  std::string out = "<!ATTLIST " + Name(element->GetName(), "element") + kFourBlanks;
  // The first definition follows the element name on the same line, later ones start a line each.
  // The last also takes the closing bracket and is followed by an empty line.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    out += DefinitionText(kept[i]);
    if (i + 1 == kept.size()) out += "    >\n";
    out += "\n";
  }
  return NewText(out);
}

std::string MkWriteDTD::DefinitionText(MkAttDefinition* definition) {
  std::unique_ptr<MkHandle> declared(DeclaredValueText(definition));
  std::unique_ptr<MkHandle> keyword(DefaultKeyword(definition));
  const std::string name = Name(definition->GetName(), "attribute");
  std::unique_ptr<MkHandle> value;
  // A value that can not be written fails deep inside Literal, where the attribute is not known.
  // The attribute's name is added here, unless the error already names its subject, in which case
  // it passes on unchanged.
  try {
    value.reset(DefaultValueText(definition));
  } catch (const MkOutputEscapes::Unwritable& unwritable) {
    if (unwritable.IsNamed()) throw;
    throw unwritable.In("The default value of the attribute \"" + name + "\"");
  }
  return name + kFourBlanks + TextOf(declared.get()) + kFourBlanks + TextOf(keyword.get()) + TextOf(value.get());
}

MkHandle* MkWriteDTD::DeclaredValueText(MkAttDefinition* definition) {
  struct Word {
    std::int16_t code;
    std::int16_t number;
    const char* usual;
  };
  // Ties each declared value code to the number of its reserved word and the usual spelling.
  // ReservedName uses the number only for SGML, where the document syntax may replace the keyword.
  // A name group has no row, as it is written without a keyword.
  static constexpr Word kWords[] = {
      {MkDeclaredValue::kCData, 603, "CDATA"},       {MkDeclaredValue::kEntity, 612, "ENTITY"},
      {MkDeclaredValue::kEntities, 611, "ENTITIES"}, {MkDeclaredValue::kId, 614, "ID"},
      {MkDeclaredValue::kIdRef, 616, "IDREF"},       {MkDeclaredValue::kIdRefs, 617, "IDREFS"},
      {MkDeclaredValue::kName, 626, "NAME"},         {MkDeclaredValue::kNames, 627, "NAMES"},
      {MkDeclaredValue::kNmToken, 629, "NMTOKEN"},   {MkDeclaredValue::kNmTokens, 630, "NMTOKENS"},
      {MkDeclaredValue::kNumber, 632, "NUMBER"},     {MkDeclaredValue::kNumbers, 633, "NUMBERS"},
      {MkDeclaredValue::kNuToken, 634, "NUTOKEN"},   {MkDeclaredValue::kNuTokens, 635, "NUTOKENS"},
      {MkDeclaredValue::kNotation, 631, "NOTATION"},
  };
  if (!definition) return NewText("");
  std::int16_t code = definition->GetDeclaredValue();
  // The names are checked before any text is built, and the result of Name is ignored. Notation
  // names must be full XML names; other group values need only be name tokens, so a value such as
  // 10 is accepted.
  std::vector<std::string> group = GroupNames(definition->GetNameGroup());
  for (const std::string& name : group)
    Name(name, code == MkDeclaredValue::kNotation ? "notation" : "value of an attribute's group", code != MkDeclaredValue::kNotation);
  // A group attribute without names (the edit dialog may define one) admits any value: written
  // as CDATA, the declaration stays one that reads back.
  if (group.empty() && (code == MkDeclaredValue::kNameGroup || code == MkDeclaredValue::kNotation))
    code = MkDeclaredValue::kCData;
  // XML has name tokens only: SGML's names, numbers and number tokens are name tokens there.
  if (IsXML()) {
    if (code == MkDeclaredValue::kName || code == MkDeclaredValue::kNumber || code == MkDeclaredValue::kNuToken)
      code = MkDeclaredValue::kNmToken;
    else if (code == MkDeclaredValue::kNames || code == MkDeclaredValue::kNumbers || code == MkDeclaredValue::kNuTokens)
      code = MkDeclaredValue::kNmTokens;
  }
  std::string groupText = group.empty() ? std::string() : "(" + Join(group, "|") + ")";
  // Must follow the CDATA replacement above: by now a name group has at least one name, so this
  // never returns an empty text.
  if (code == MkDeclaredValue::kNameGroup) return NewText(groupText);
  // The code may have changed above: in XML a NUMBER attribute is looked up as NMTOKEN. A notation
  // attribute with gif and tif becomes NOTATION (gif|tif).
  for (const Word& word : kWords) {
    if (word.code != code) continue;
    std::string text = ReservedName(word.number, word.usual);
    // A notation attribute names the notations it admits.
    if (code == MkDeclaredValue::kNotation) text += " " + groupText;
    return NewText(text);
  }
  // A code of no declared value: XML requires one, and character data admits every value.
  return NewText(IsXML() ? "CDATA" : "");
}

MkHandle* MkWriteDTD::DefaultKeyword(MkAttDefinition* definition) {
  std::int16_t kind = definition ? definition->GetDefaultKind() : 0;
  // XML has neither a current nor a content reference attribute: both are implied there, as a
  // default of no kind is.
  if (IsXML() && kind != MkDefaultKind::kFixed && kind != MkDefaultKind::kRequired && kind != MkDefaultKind::kValue)
    kind = MkDefaultKind::kImplied;
  // A current attribute gives #CURRENT in SGML and, after the change above, #IMPLIED in XML. A
  // plain default value gets no keyword: the literal from DefaultValueText stands alone.
  switch (kind) {
    case MkDefaultKind::kFixed:
      return NewText("#FIXED");
    case MkDefaultKind::kRequired:
      return NewText("#REQUIRED");
    case MkDefaultKind::kCurrent:
      return NewText("#CURRENT");
    case MkDefaultKind::kConref:
      return NewText("#CONREF");
    case MkDefaultKind::kImplied:
      return NewText("#IMPLIED");
    default:
      return NewText("");
  }
}

MkHandle* MkWriteDTD::DefaultValueText(MkAttDefinition* definition) {
  std::int16_t kind = definition ? definition->GetDefaultKind() : 0;
  // Only a fixed or a plain default carries a value. The other kinds give one blank, so a stored
  // default text is not written for them.
  if (kind != MkDefaultKind::kFixed && kind != MkDefaultKind::kValue) return NewText(" ");
  return NewText(kFourBlanks + Literal(TextOf(definition->GetDefaultValue()), true, false));
}

// ---- entity and notation declarations ---------------------------------------------------------

MkHandle* MkWriteDTD::EntityDecls() {
  auto out = std::make_unique<MkHandle>("");
  MkDocEntSet* sets = m_model ? m_model->GetDocEntSet() : nullptr;
  MkEntitySet* set = sets ? sets->SetAt(1) : nullptr;
  // Without a first entity set the result is an empty handle, not null.
  if (!set) return out.release();
  for (std::int32_t type :
       {MkEntity::kTypeShorthand, MkEntity::kTypeExternal, MkEntity::kTypeSData, MkEntity::kTypeKeyword}) {
    MkIList* list = set->ListForType(type);
    for (std::int32_t p = 1, n = list ? list->Count() : 0; p <= n; ++p) {
      auto* entity = vcast<MkEntity>(list->ObjectAt(p));
      // HasEntityDecls has to apply this same filter, or its answer would not match what is
      // written here.
      if (!entity || (IsXML() && IsPredefined(entity))) continue;
      MkHandle* declaration = EntityDecl(entity, type);
      out->AppendHandle(declaration);
      MkObject::Delete(declaration);
      out->AppendText(std::string_view("\n"));
    }
  }
  return out.release();
}

// Repeats the walk of EntityDecls, with the same set, types and filter, but stops at the first
// entity that would be declared. In XML a set holding only lt and amp gives false. A change to
// either method belongs in both.
bool MkWriteDTD::HasEntityDecls() {
  MkDocEntSet* sets = m_model ? m_model->GetDocEntSet() : nullptr;
  MkEntitySet* set = sets ? sets->SetAt(1) : nullptr;
  if (!set) return false;
  for (std::int32_t type :
       {MkEntity::kTypeShorthand, MkEntity::kTypeExternal, MkEntity::kTypeSData, MkEntity::kTypeKeyword}) {
    MkIList* list = set->ListForType(type);
    for (std::int32_t p = 1, n = list ? list->Count() : 0; p <= n; ++p) {
      auto* entity = vcast<MkEntity>(list->ObjectAt(p));
      if (entity && !(IsXML() && IsPredefined(entity))) return true;
    }
  }
  return false;
}

MkHandle* MkWriteDTD::EntityDecl(MkEntity* entity, std::int32_t type) {
  if (!entity) return NewText("");
  std::string out = "<!ENTITY ";
  // The "% " makes it a parameter entity, which is used inside the DTD and not in the document
  // text.
  if (entity->GetKind() == MkEntity::kKindProlog) out += "% ";
  const std::string name = Name(entity->GetName(), "entity");
  const std::string owner = "the entity \"" + name + "\"";
  out += name + " ";
  // The `type` argument, which is the list the entity came from, decides the form. All types but
  // the external one write their text as an entity value, where references stay possible.
  if (type != MkEntity::kTypeExternal) {
    try {
      // As in DefinitionText, an error that does not yet name its subject is given the entity's
      // name on the way out.
      out += Literal(TextOf(entity->GetText()), false, true);
    } catch (const MkOutputEscapes::Unwritable& unwritable) {
      if (unwritable.IsNamed()) throw;
      throw unwritable.In("The text of " + owner);
    }
    return NewText(out + ">");
  }
  // If the cast gives null, the entity is treated as a system one and its text is the system
  // identifier.
  auto* external = vcast<MkExternalEntity>(entity);
  if (external && external->GetIdKind() == MkExternalEntity::kIdPublic) {
    // The public identifier as declared, then the system literal, else the catalog's file: XML
    // requires a system literal after a public identifier.
    MkHandle* system = external->GetSystemId();
    std::string file = system && system->IsNotEmpty() ? TextOf(system) : TextOf(external->GetText());
    // The qualified call takes the base class's text, which is the public identifier; the plain
    // GetText on the external entity above supplies the file. Each of the two gets its own
    // character check.
    out += "PUBLIC  " + IdLiteral(TextOf(external->MkEntity::GetText()), true, owner) + " " +
           IdLiteral(file, false, owner);
  } else {
    out += "SYSTEM  " + IdLiteral(TextOf(entity->GetText()), false, owner);
  }
  // A notation marks the entity as data that is not parsed; the declaration then ends in, for
  // example, NDATA gif >.
  if (MkHandle* notation = entity->GetNotationName()) out += " NDATA " + Name(notation, "notation") + " ";
  return NewText(out + ">");
}

MkHandle* MkWriteDTD::NotationDecls() {
  auto out = std::make_unique<MkHandle>("");
  MkNotationSet* set = m_model ? m_model->GetNotationSet() : nullptr;
  // A model without a notation set runs no pass, and the result is just the closing line feed.
  for (std::int32_t p = 1, n = set ? set->Count() : 0; p <= n; ++p) {
    MkHandle* declaration = NotationDecl(set->GetAt(p));
    out->AppendHandle(declaration);
    MkObject::Delete(declaration);
    out->AppendText(std::string_view("\n"));
  }
  out->AppendText(std::string_view("\n"));
  return out.release();
}

MkHandle* MkWriteDTD::NotationDecl(MkNotation* notation) {
  if (!notation) return NewText("");
  const std::string name = Name(notation->GetName(), "notation");
  const std::string owner = "the notation \"" + name + "\"";
  // Every id kind other than system is written PUBLIC. The same flag selects the check in
  // IdLiteral, as XML allows fewer characters in a public identifier than in a system one.
  const bool system = notation->GetIdKind() == MkExternalEntity::kIdSystem;
  std::string out = "<!NOTATION " + name + " ";
  out += system ? "SYSTEM " : "PUBLIC ";
  out += " " + IdLiteral(TextOf(notation->GetText()), !system, owner);
  // In a notation the system literal after a public identifier is optional, in XML too, so nothing
  // is filled in when it is missing.
  if (MkHandle* systemId = notation->GetSystemId(); systemId && systemId->IsNotEmpty())
    out += " " + IdLiteral(TextOf(systemId), false, owner);
  return NewText(out + ">");
}
