/*
 * Checks a processing instruction of an XML document on its source text, copied from the
 * instruction's start through its closing delimiter. The text is tested for forbidden characters
 * first, then its target is cut off, and only a target that spells "xml" in some case goes
 * further. Such an instruction must start the document or an external entity, and which of the two
 * it starts decides the rules by which the rest is read. The first fault ends the check.
 */
#include "parser/MkXProcessingInstruction.h"

#include <algorithm>
#include <cctype>

#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityMgr.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkXProcessingInstruction, MkXxCheck)

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A cursor over the declaration's text with the pieces of its grammar.
struct DeclReader {
  std::string_view text;
  std::size_t at = 0;

  std::size_t Spaces() {
    const std::size_t from = at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at - from;
  }
  // Moves the cursor only on a match. At the end of the text the compared piece is empty, so a
  // word fails there without a read past the end.
  bool Take(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
  // Eq and a quoted value; false when either is missing or the quotes differ.
  bool Value(std::string_view& value) {
    Spaces();
    if (!Take("=")) return false;
    Spaces();
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
    const char quote = text[at++];
    const std::size_t end = text.find(quote, at);
    if (end == std::string_view::npos) return false;
    value = text.substr(at, end - at);
    at = end + 1;
    return true;
  }
  // The next pseudo-attribute's name, after the white space before it.
  bool NextIs(std::string_view word) {
    // On failure the cursor goes back to before the white space, so that the caller can try the
    // next name from the same place.
    const std::size_t keep = at;
    const bool spaced = Spaces() > 0;
    // The character after the word must end the name: "versions=" is not taken for "version".
    if (spaced && Take(word) && (at >= text.size() || IsSpace(text[at]) || text[at] == '=')) return true;
    at = keep;
    return false;
  }
};

bool IsVersionNumber(std::string_view v) {
  // At least one digit must follow "1.": "1.0" and "1.10" pass, "1." and "2.0" do not.
  return v.size() > 2 && v.substr(0, 2) == "1." &&
         std::all_of(v.begin() + 2, v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsEncodingName(std::string_view v) {
  if (v.empty() || !std::isalpha(static_cast<unsigned char>(v[0]))) return false;
  return std::all_of(v.begin() + 1, v.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

// Whether the declared encoding can be the one the bytes were read in: a byte order mark says
// which; bytes without one are read as they come, which no UTF-16 or UCS text can be.
bool AgreesWithBytes(std::string_view name, MkParseMgr::ReadAs readAs) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool wide = lower.rfind("utf-16", 0) == 0 || lower.rfind("ucs-", 0) == 0 || lower.rfind("utf-32", 0) == 0;
  switch (readAs) {
    // The prefix is enough here, so "UTF-16LE" agrees with the mark as well as "UTF-16" does.
    case MkParseMgr::ReadAs::kUTF16Mark: return lower.rfind("utf-16", 0) == 0;
    case MkParseMgr::ReadAs::kUTF8Mark: return lower == "utf-8";
    default: return !wide;
  }
}

}  // namespace

// Reads version, encoding and standalone in that fixed order and returns the name of the first
// part at fault. A name that is absent leaves the cursor in place for the next one. In a document,
// " version='1.0' standalone='yes' encoding='utf-8'?>" gives "?>": encoding is not found after
// version, standalone is read, and the end is then expected where encoding stands.
std::string MkXProcessingInstruction::DeclarationFault(std::string_view rest, bool documentEntity,
                                                       MkParseMgr::ReadAs readAs) {
  DeclReader r{rest};
  std::string_view value;
  if (r.NextIs("version")) {
    if (!r.Value(value) || !IsVersionNumber(value)) return "version";
  } else if (documentEntity) {
    return "version";
  }
  if (r.NextIs("encoding")) {
    if (!r.Value(value) || !IsEncodingName(value)) return "encoding";
    // Only the document's encoding is compared with the way the bytes were read; an external
    // entity's has only to be well formed as a name.
    if (documentEntity && !AgreesWithBytes(value, readAs)) return "encoding";
  } else if (!documentEntity) {
    return "encoding";
  }
  if (documentEntity && r.NextIs("standalone")) {
    if (!r.Value(value) || (value != "yes" && value != "no")) return "standalone";
  }
  r.Spaces();
  if (!r.Take("?>") || r.at != rest.size()) return "?>";
  return {};
}

bool MkXProcessingInstruction::AtEntityStart(std::int32_t start, bool& documentEntity) {
  MkEntityMgr* entities = GetEntityMgr();
  MkEntityEntry* entry = entities ? entities->EntryContaining(start) : nullptr;
  // An instruction further inside its entity is no declaration. The out parameter is written only
  // past this line, so the caller sets it beforehand.
  if (!entry || entry->GetStart() != start) return false;
  documentEntity = entities->IsRootEntry(entry);
  return documentEntity || entry->GetFileFlag() != 0;
}

void MkXProcessingInstruction::DoXCheck() {
  MkSGMLDataToken* token = GetTokenTree();
  MkSGMLDataToken* close = token ? FindFirst(token, MkDelimRole::kPic) : nullptr;
  MkEntityMgr* entities = GetEntityMgr();
  if (!InXML() || !close || !entities) return;
  const std::int32_t start = token->GetStart();
  const std::int32_t end = close->GetStart() + close->GetLength();
  const std::string text = entities->CopyText(start, end - start);
  if (!ReportForbiddenChar(text, token)) return;
  // Index 2 skips the opening "<?". For "<?xml version='1.0'?>" the loop stops at the space, index
  // 5, and the target is "xml".
  std::size_t nameEnd = 2;
  while (nameEnd < text.size() && !IsSpace(text[nameEnd]) && text.compare(nameEnd, 2, "?>") != 0) ++nameEnd;
  const std::string target = text.substr(2, nameEnd - 2);
  std::string lower = target;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower != "xml") return;
  if (target != "xml") {
    ReportErrorWithArgs(MkContentError::kReservedPITarget, token, MkSeverity::kFatal, {target});
    return;
  }
  bool documentEntity = false;
  if (!AtEntityStart(start, documentEntity)) {
    ReportErrorWithArgs(MkContentError::kBadXMLDeclaration, token, MkSeverity::kFatal, {"here"});
    return;
  }
  MkParseMgr* manager = GetContext();
  // The rest starts at the end of the name, so it still holds the white space that NextIs demands
  // before the first pseudo-attribute.
  const std::string fault = DeclarationFault(std::string_view(text).substr(nameEnd), documentEntity,
                                             manager ? manager->GetReadAs() : MkParseMgr::ReadAs::kBytes);
  if (!fault.empty()) ReportErrorWithArgs(MkContentError::kBadXMLDeclaration, token, MkSeverity::kFatal, {fault});
}
