/*
 * Moves the XML recognition modes as delimiters are met. SwitchMode reports a tag close that
 * stands outside a tag and otherwise hands the stack, role, start and parent clause to the static
 * SwitchModes, which therefore also works without a clause of this class. The current mode is read
 * once before the switch; TAGC, DSO, MSC and PIC test it, so that a stray one leaves the stack
 * alone.
 */
#include "parser/MkDelimDataXML.h"

#include <utility>

#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesXML.h"

VK_DEFINE_CLASS(MkDelimDataXML, MkDelimData)

namespace R = MkDelimRole;
using M = MkRecogModesXML;

// The token's code serves as the role; a null token moves nothing.
void MkDelimDataXML::SwitchModeForToken(MkSGMLDataToken* token) {
  if (token) SwitchMode(static_cast<std::int16_t>(token->GetCode()));
}

bool MkDelimDataXML::OpensAttributeValue(std::int32_t mode, MkClause* above) {
  if (mode == M::kTag) return true;
  // An attribute's default in a declaration: the quote is the first item of one of the literal's
  // two sequences.
  std::int32_t steps = 0;
  for (MkClause* up = above; up && steps < kLiteralDepth; up = up->GetParentClause(), ++steps)
    if (up->GetClauseId() == MkDeclProduction::kAttValueLiteral) return true;
  return false;
}

bool MkDelimDataXML::ClosesOutsideTag(MkRecogModes* modes, std::int16_t role) {
  if (!modes || role != R::kTagc) return false;
  const std::int32_t mode = modes->CurrentMode();
  // A tag close in the prolog is not reported either; SwitchModes then ignores it, since it pops
  // for TAGC in tag mode alone.
  return mode != M::kTag && mode != M::kProlog;
}

void MkDelimDataXML::SwitchMode(std::int16_t role) {
  MkRecogModes* modes = GetModes();
  if (ClosesOutsideTag(modes, role)) {
    // At the delimiter itself.
    ReportErrorAt(MkParseError::kTagCloseOutsideTag, MkSeverity::kError, MkReportType::kLocated, GetStartPosition(), {});
    return;
  }
  SwitchModes(modes, role, GetStartPosition(), GetParentClause());
}

void MkDelimDataXML::SwitchModes(MkRecogModes* modes, std::int16_t role, std::int32_t level, MkClause* above) {
  if (!modes) return;
  const std::int32_t mode = modes->CurrentMode();
  switch (role) {
    case R::kStago:
      // The prolog's entry is replaced, not covered: [prolog] becomes [content, tag], and the TAGC
      // that follows leaves [content]. Later start and end tags push and pop their own tag entry,
      // so the depth does not grow with open elements.
      if (mode == M::kProlog) {
        // The first start tag ends the prolog.
        modes->SetTop(M::kContent, role, level);
        modes->PushMode(M::kTag, role, level);
      } else if (mode == M::kContent) {
        modes->PushMode(M::kTag, role, level);
      }
      break;
    case R::kEtago: modes->PushMode(M::kTag, role, level); break;
    case R::kTagc:
      if (mode == M::kTag) modes->PopMode();
      break;
    case R::kNet: modes->PopMode(); break;
    case R::kMarkedSectionStart:
      // Among declarations a marked section holds declarations, and its status keywords may
      // come from parameter entities: the declarations' mode reads both.
      if (mode != M::kProlog) modes->PushMode(M::kMarkedSectionStart, role, level);
      break;
    case R::kDso:
      // The mode below decides what the section holds, and it shows only while the top is off; the
      // same entry goes back with its role and level. In content the stack becomes [content,
      // section start, section].
      if (mode == M::kMarkedSectionStart) {
        MkOwner<MkRecogModeEntry> top = modes->PopMode();
        const std::int32_t below = modes->CurrentMode();
        modes->PushEntry(std::move(top));
        if (below == M::kContent) modes->PushMode(M::kMarkedSection, role, level);
      }
      break;
    case R::kMsc:
      // Up to two entries go, the section and its start. The second test asks the stack again
      // because `mode` is out of date after the first pop.
      if (mode == M::kMarkedSection) modes->PopMode();
      if (modes->CurrentMode() == M::kMarkedSectionStart) modes->PopMode();
      break;
    case R::kLit:
      // Both literal modes of this quote end on it, before OpensAttributeValue is asked, which
      // looks at the surroundings and not at whether a literal is already open.
      if (mode == M::kLitLiteral || mode == M::kLitValue) {
        modes->PopMode();
      } else {
        modes->PushMode(OpensAttributeValue(mode, above) ? M::kLitValue : M::kLitLiteral, role, level);
      }
      break;
    case R::kLita:
      if (mode == M::kLitaLiteral || mode == M::kLitaValue) {
        modes->PopMode();
      } else {
        modes->PushMode(OpensAttributeValue(mode, above) ? M::kLitaValue : M::kLitaLiteral, role, level);
      }
      break;
    case R::kCro:
    case R::kEro:
    case R::kPero: modes->PushMode(M::kReference, role, level); break;
    case R::kRefc: modes->PopMode(); break;
    case R::kPio: modes->PushMode(M::kProcessingInstruction, role, level); break;
    case R::kPic:
      if (mode == M::kProcessingInstruction) modes->PopMode();
      break;
    case R::kCommentOpen: modes->PushMode(M::kComment, role, level); break;
    case R::kCommentClose: modes->PopMode(); break;
    default: break;
  }
}
