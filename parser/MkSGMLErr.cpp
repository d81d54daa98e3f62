/*
 * Describes one parse error and words it for two readers: a detailed report for the log and a
 * short sentence for the user. The constructors for located errors resolve the position at once,
 * while the entity stack still holds the place, and keep name, line, column and an excerpt as
 * plain values. Message wording comes from string lists chosen by number. Building the report uses
 * up the arguments and the excerpt, so UserText can show a located or plain message's arguments
 * only if it is called before the report is built.
 */
#include "parser/MkSGMLErr.h"

#include <utility>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLookup.h"
#include "foundation/document/MkRef.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "foundation/tree/MkNode.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkSyntaxElement.h"

VK_DEFINE_CLASS(MkSGMLErr, MkBasicData)

namespace {

// The string lists of the reports.
constexpr std::int32_t kLowMessages = 1205;   // numbers 1-100, entry n
constexpr std::int32_t kHighMessages = 1206;  // numbers above 100, entry n - 100
constexpr std::int32_t kReservedNames = 1200;
constexpr std::int32_t kKeywords = 1201;
constexpr std::int32_t kDelimiterNames = 1202;
constexpr std::int32_t kProductionNames = 1203;
constexpr std::int32_t kXmlKeywords = 1212;

constexpr char kArgumentMark[] = "^^";

// A missing handle and a handle without text both give an empty string, so callers need no check.
std::string Text(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

}  // namespace

MkSGMLErr::MkSGMLErr(std::int32_t number, std::vector<std::string> arguments) {
  MkBasicData::Init();
  m_number = number;
  m_arguments = std::move(arguments);
}

MkSGMLErr::MkSGMLErr(std::int32_t severity, std::int32_t type, std::int32_t number, MkNode* node,
                     std::int32_t position, MkParseMgr* owner) {
  MkBasicData::Init();
  m_severity = severity;
  m_type = type;
  m_number = number;
  m_owner = owner;
  // Without an owner there is no entity manager, and SetLocation then records the bare position
  // and nothing else.
  m_entities = owner ? owner->GetEntityMgr() : nullptr;
  // This must come before the next two calls, because it also resets the connector and the
  // expected clause that they fill in.
  ClearLocation();
  SetExpectedClause(node);
  SetLocation(position);
}

MkSGMLErr::MkSGMLErr(std::int32_t severity, std::int32_t type, std::int32_t number, std::int32_t position,
                     MkParseMgr* owner)
    : MkSGMLErr(severity, type, number, position, {}, owner) {}

MkSGMLErr::MkSGMLErr(std::int32_t severity, std::int32_t type, std::int32_t number, std::int32_t position,
                     std::vector<std::string> arguments, MkParseMgr* owner) {
  MkBasicData::Init();
  m_severity = severity;
  m_type = type;
  m_number = number;
  m_owner = owner;
  m_arguments = std::move(arguments);
  m_entities = owner ? owner->GetEntityMgr() : nullptr;
  ClearLocation();
  SetLocation(position);
}

void MkSGMLErr::Init() {
  MkBasicData::Init();
  m_owner = nullptr;
  m_severity = MkSeverity::kNone;
  m_type = MkReportType::kMessage;
  m_number = 0;
  m_arguments.clear();
  m_entities = nullptr;
  ClearLocation();
  m_report.reset();
}

void MkSGMLErr::Destroy() {
  m_arguments.clear();
  m_report.reset();
  MkBasicData::Destroy();
}

void MkSGMLErr::ClearLocation() {
  m_position = 0;
  m_connector = 777;
  m_expected = 0;
  m_inDocument = 0;
  m_offset = 0;
  m_line = 0;
  m_character = 0;
  m_name.clear();
  m_entityType = 777;
  m_excerpt.clear();
  m_referenceLine = 0;
  m_referenceCharacter = 0;
  m_referrer.clear();
}

void MkSGMLErr::SetExpectedClause(MkNode* node) {
  if (!node) return;
  // The connector comes from the group around the node, the clause id from the node's own
  // definition. Either keeps its cleared value when its source is missing.
  auto* parent = vcast<MkNode>(node->GetParent());
  MkElement* group = parent ? parent->GetDefinition() : nullptr;
  if (group) m_connector = group->GetConnector();
  if (auto* element = vcast<MkSyntaxElement>(node->GetDefinition())) m_expected = element->GetClauseId();
}

void MkSGMLErr::SetLocation(std::int32_t position) {
  m_position = position;
  MkEntityEntry* entry = m_entities ? m_entities->EntryContaining(position) : nullptr;
  // A position outside every open entity keeps the cleared line, name and excerpt.
  if (!entry) return;
  m_inDocument = m_entities->IsRootEntry(entry) ? 1 : 0;
  // The offset counts within this entity, unlike m_position, which counts through the whole entity
  // text.
  m_offset = entry->LocalOffset(position);
  const auto [line, column] = entry->LineAndColumn(position);
  m_line = line;
  // The user counts a line's characters from 1, as every editor and checker does; the entity
  // stack counts them from 0.
  m_character = column + 1;
  if (m_inDocument) {
    m_name = Text(entry->GetEntityName());
    // A file's document entity is named for the parse alone: the user knows the file's name.
    auto* file = vcast<MkFileRef>(entry->GetEntity());
    if (file && file->GetFile() && !file->GetFile()->GetFileNamePart().empty()) m_name = file->GetFile()->GetFileNamePart();
  } else {
    auto* lists = m_owner ? vcast<MkEntityListMgr>(m_owner->FindDocControl(MkParseControl::kEntityListMgr)) : nullptr;
    MkRef* reference = entry->GetEntity();
    // The lookup needs the reference's kind as well as the name. If it finds no entity, the name
    // stays empty and UserText leaves it out.
    MkEntity* entity = lists && reference ? lists->FindEntity(entry->GetEntityName(), reference->GetKind()) : nullptr;
    if (entity) {
      m_entityType = entity->GetEntityType();
      m_name = Text(entry->GetEntityName());
      if (m_entityType != MkEntity::kTypeExternal) {
        if (MkEntityEntry* referrer = entry->ParentEntry()) {
          // The entity's start, looked up in the entry around it, gives the place where it was
          // referenced. An internal entity's own line numbers say little without that place.
          const auto [refLine, refColumn] = referrer->LineAndColumn(entry->GetStart());
          m_referenceLine = refLine;
          m_referenceCharacter = refColumn + 1;
          m_referrer = Text(referrer->GetEntityName());
        }
      }
    }
  }
  TakeExcerpt(position);
}

void MkSGMLErr::TakeExcerpt(std::int32_t position) {
  // The entity manager is used unchecked, because SetLocation calls this only after finding an
  // entry through it. At an end there is no word to quote.
  if (m_entities->AtEndAt(position)) return;
  auto* reader = m_owner ? vcast<MkCharReader>(m_owner->FindParseControl(MkParseControl::kCharReader)) : nullptr;
  if (!reader) return;
  // Counting the word works from the reading position, so that is moved to the error and then put
  // back; otherwise the parse would go on from the wrong place.
  const std::int32_t saved = m_entities->GetPosition();
  m_entities->SetPosition(position);
  std::int32_t count = 0;
  reader->CountWord(count);
  MkHandle excerpt{std::string_view()};
  reader->CopyText(&excerpt, position, count);
  m_excerpt = Text(&excerpt);
  m_entities->SetPosition(saved);
}

std::string MkSGMLErr::MessageText(std::int32_t number) {
  // Number 100 is entry 100 of the first list and 101 is entry 1 of the second. Zero and negative
  // numbers get a generic text.
  if (number >= 1 && number <= 100) return MkResourceLookup::String(kLowMessages, number);
  if (number > 100) return MkResourceLookup::String(kHighMessages, number - 100);
  return "Error Number " + std::to_string(number);
}

// Each call makes a new handle that this object does not keep, so the caller has to take it over.
MkHandle* MkSGMLErr::GetErrorText() { return new MkHandle(std::string_view(MessageText(m_number))); }

std::string MkSGMLErr::SeverityPrefix() const {
  switch (m_severity) {
    case MkSeverity::kFatal: return "\x95 Fatal Parse Error:\t";
    case MkSeverity::kError: return "\x87 SGML Error:\t\t";
    case MkSeverity::kWarning: return "! Warning:\t\t\t";
    case MkSeverity::kInfo: return "- Info:\t\t\t";
    default: return std::string();
  }
}

// Puts the arguments into the markers from left to right and counts those used. Two markers and
// four arguments give a count of 3: two were filled in, the third found no marker and ended the
// loop, and the fourth is left.
std::string MkSGMLErr::FilledWith(std::size_t& used) const {
  std::string message = MessageText(m_number);
  used = 0;
  for (; used < m_arguments.size(); ++used) {
    const std::size_t at = message.find(kArgumentMark);
    if (at == std::string::npos) {
      ++used;  // the argument that found no marker is used up unseen
      break;
    }
    message.replace(at, 2, m_arguments[used]);
  }
  return message;
}

std::string MkSGMLErr::FilledMessage() {
  std::size_t used = 0;
  std::string message = FilledWith(used);
  // The used arguments are removed here, while FilledWith itself leaves the list as it is.
  m_arguments.erase(m_arguments.begin(), m_arguments.begin() + static_cast<std::ptrdiff_t>(used));
  return message;
}

std::string MkSGMLErr::UserText() const {
  std::string what;
  if (m_type == MkReportType::kSyntaxFault) {
    // Only these two connectors call for one particular clause; for others the user is told just
    // that the markup is not allowed.
    if (m_connector == MkGrammarCode::kElement || m_connector == MkGrammarCode::kSequence) {
      std::string expected = ExpectedClauseText();
      // The log's labels ("Keyword : ", "Delimiter : ") read as a kind of thing to a user.
      for (const auto& [label, words] : {std::pair<std::string_view, std::string_view>{"Keyword : ", "the keyword "},
                                         {"Delimiter : ", "the delimiter "}})
        if (std::string_view(expected).substr(0, label.size()) == label) expected.replace(0, label.size(), words);
      what = expected + " expected";
    } else {
      what = "The markup here is not allowed";
    }
  } else {
    std::size_t used = 0;
    what = FilledWith(used);
    // A marker no argument filled says nothing to a user.
    for (std::size_t at; (at = what.find(kArgumentMark)) != std::string::npos;) {
      // The spaces before the marker go with it, so "Name ^^ unknown" becomes "Name unknown"
      // without a double space.
      std::size_t from = at;
      while (from > 0 && what[from - 1] == ' ') --from;
      what.erase(from, at + 2 - from);
    }
  }
  if (m_type == MkReportType::kMessage) return what;
  std::string place = "line " + std::to_string(m_line) + ", character " + std::to_string(m_character);
  // An entity is named only when the error lies outside the document entity.
  if (!m_inDocument && !m_name.empty()) place += " of " + m_name;
  return what + " (" + place + ")";
}

std::string MkSGMLErr::ExpectedClauseText() const {
  const std::int32_t id = m_expected;
  // Each range of ids has its own string list, and the range's base is subtracted to get the
  // entry: 804 is entry 4 of the XML keywords and 512 is entry 12 of the delimiter names.
  // Production ids are used unchanged. Ids between the ranges, such as 0, 310, 500 or 700, get the
  // unknown text.
  if (id > 800) return "Keyword : " + MkResourceLookup::String(kXmlKeywords, id - 800);
  if (id >= 701 && id <= 799) return "Keyword : " + MkResourceLookup::String(kKeywords, id - 700);
  if (id >= 601 && id <= 699) return "Keyword : " + MkResourceLookup::String(kReservedNames, id - 600);
  if (id >= 501 && id <= 599) return "Delimiter : " + MkResourceLookup::String(kDelimiterNames, id - 500);
  if ((id >= 1 && id <= 309) || (id >= 311 && id <= 499))
    return "'" + MkResourceLookup::String(kProductionNames, id) + "'";
  return "Unknown ClauseType : Unknown Clause Name : ";
}

std::string MkSGMLErr::LocationText() {
  std::string text;
  if (m_inDocument) {
    text += "File : " + m_name;
  } else if (m_entityType == MkEntity::kTypeExternal) {
    text += " File : " + m_name;
  } else {
    text += "  Internal Entity : " + m_name;
  }
  text += " - Line : " + std::to_string(m_line) + " Character : " + std::to_string(m_character);
  text += " Absolute Offset : " + std::to_string(m_offset) + "  ";
  text += "\n'" + m_excerpt + "' was found at this location\n";
  // The excerpt is given out once; another call would show empty quotes.
  m_excerpt.clear();
  // The referrer is filled in only for entities that are not external, so this line is left out
  // for files.
  if (!m_inDocument && !m_referrer.empty()) {
    text += " Entity is referenced at :  Line " + std::to_string(m_referenceLine) + " Character " +
            std::to_string(m_referenceCharacter) + " in " + m_referrer;
  }
  return text;
}

void MkSGMLErr::BuildReport() {
  if (!m_report) m_report.reset(new MkHandle(std::string_view()));
  std::string text;
  switch (m_type) {
    case MkReportType::kSyntaxFault:
      text = SeverityPrefix() + "Syntax Fault : ";
      if (m_connector == MkGrammarCode::kElement || m_connector == MkGrammarCode::kSequence) {
        text += ExpectedClauseText() + " expected ";
      } else if (m_connector == MkGrammarCode::kOr) {
        // In an or-group several clauses could have stood here, so no single one is named as
        // expected.
        text += "Error Detected ";
      }
      text += "\n" + LocationText() + "\n\n";
      break;
    case MkReportType::kLocated:
      text = SeverityPrefix() + FilledMessage() + "\n" + LocationText() + "\n\n";
      break;
    case MkReportType::kMessage:
      text = FilledMessage();
      break;
    default:
      break;
  }
  m_report->AppendText(std::string_view(text));
}

MkHandle* MkSGMLErr::GetReport() {
  // A finished report is kept and returned again, because a second build would lack the arguments
  // and the excerpt.
  if (!m_report || m_report->Length() == 0) BuildReport();
  return m_report.get();
}

MkOwner<MkHandle> MkSGMLErr::TakeReport() {
  GetReport();
  // The caller now owns the report, and this object no longer holds one.
  return std::move(m_report);
}
