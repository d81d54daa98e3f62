/*
 * Works out the status of a marked section and, when it is ignored, moves the reader over its
 * content. In XML the place and spelling are checked first, and a refusal ends the check before
 * any status is read. The status is the strongest keyword found in the token tree, and it is kept
 * in the object after the tokens are released.
 */
#include "parser/MkXMarkedSectionStart.h"

#include <string>

#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityMgr.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDocParseContext.h"
#include "parser/MkParseMgrML.h"
#include "syntax/MkDelimiterRoles.h"

#include "foundation/base/MkIList.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXMarkedSectionStart, MkXxCheck)

namespace {

// How a status ranks when a specification names several.
int MarkedSectionRank(std::int32_t code) {
  // The codes do not rise with strength (CDATA is 603, RCDATA 641), hence a rank of its own.
  // INCLUDE shares 0 with tokens that are no status keyword, so neither replaces a status already
  // found.
  switch (code) {
    case MkXMarkedSectionStart::kIgnore:
      return 4;
    case MkXMarkedSectionStart::kCData:
      return 3;
    case MkXMarkedSectionStart::kRCData:
      return 2;
    case MkXMarkedSectionStart::kTemp:
      return 1;
    default:
      return 0;
  }
}

void MarkedSectionStrongest(MkSGMLDataToken* token, std::int16_t& status) {
  if (!token) return;
  // With RCDATA, IGNORE, CDATA the rank goes from 0 to 2 to 4, and the last, at 3, changes
  // nothing.
  if (MarkedSectionRank(token->GetCode()) > MarkedSectionRank(status))
    status = static_cast<std::int16_t>(token->GetCode());
  for (std::int32_t i = 1; i <= token->ChildCount(); ++i) MarkedSectionStrongest(token->ChildToken(i), status);
}

}  // namespace

void MkXMarkedSectionStart::Init() {
  MkXxCheck::Init();
  m_status = kInclude;
}

void MkXMarkedSectionStart::ReadStatus() {
  // A section that names no status counts as INCLUDE.
  m_status = kInclude;
  MarkedSectionStrongest(GetTokenTree(), m_status);
  // TEMP and INCLUDE act alike.
  if (m_status == kTemp) m_status = kInclude;
}

bool MkXMarkedSectionStart::CheckXMLPlace() {
  MkSGMLDataToken* token = GetTokenTree();
  MkSGMLDataToken* open = token ? FindFirst(token, MkDelimRole::kDso) : nullptr;
  MkEntityMgr* entities = GetEntityMgr();
  if (!open || !entities) return true;
  const std::int32_t start = token->GetStart();
  // The copy includes the opening delimiter: with a start of 100 and "[" at 108, 109 - 100 gives
  // the 9 characters of "<![CDATA[".
  const std::string text = entities->CopyText(start, open->GetStart() + open->GetLength() - start);
  auto* parse = vcast<MkParseMgrML>(GetContext());
  MkDocParseContext* context = parse ? parse->GetDocParseContext() : nullptr;
  if (context) {
    // In content only the CDATA section is a marked section, written as XML writes it, and
    // only inside the document element.
    if (text != "<![CDATA[") {
      ReportErrorWithArgs(MkContentError::kBadMarkedSection, token, MkSeverity::kFatal, {text});
      return false;
    }
    if (!context->GetUnit()) {
      ReportErrorAtToken(MkContentError::kDataOutsideElement, token, MkSeverity::kFatal);
      return false;
    }
    return true;
  }
  // Among declarations, INCLUDE and IGNORE sections stand only in external entities.
  MkEntityEntry* entry = entities->EntryContaining(start);
  // The entry holding the section's start decides; the root entry is the document's own text.
  if (entry && entities->IsRootEntry(entry)) {
    ReportErrorWithArgs(MkContentError::kBadMarkedSection, token, MkSeverity::kFatal, {text});
    return false;
  }
  return true;
}

void MkXMarkedSectionStart::DoXCheck() {
  if (InXML() && !CheckXMLPlace()) return;
  ReadStatus();
  if (m_status == kIgnore) SkipIgnored();
  ReleaseTokens();
}

void MkXMarkedSectionStart::SkipIgnored() {
  MkCharReader* reader = GetCharReader();
  if (!reader) return;
  auto roles = MkMake<MkIList>();
  roles->AppendNumber(kMarkedSectionStartRole);
  roles->AppendNumber(kMarkedSectionEndRole);
  // The section's own start is already read, so depth begins at 1. For "a <![ b ]]> c ]]>" it goes
  // 1, 2, 1, 0.
  for (std::int32_t depth = 1; depth > 0;) {
    std::int32_t n = 0;
    std::int16_t found = MkCharReader::kNoDelimiter;
    const std::int16_t status = reader->CountUntilAnyDelimiter(roles.get(), 0, n, found);
    // No further delimiter was found, so the section never closes, and going on would not end the
    // loop.
    if (status != MkCharReader::kChar) {
      ReportErrorAtToken(MkPrologError::kIgnoreUnterminated, GetTokenTree(), MkSeverity::kFatal);
      return;
    }
    if (found == kMarkedSectionStartRole) {
      ++depth;
      // The search stops before what it finds; a nested start must be read past or the next round
      // would count it again.
      reader->CountUntilDelimiter(kMarkedSectionStartRole, 1, n);
      continue;
    }
    --depth;
    // The end that brings depth to 0 is left unread for the grammar.
    if (depth > 0) reader->CountUntilDelimiter(kMarkedSectionEndRole, 1, n);
  }
}
