#include "parser/MkDelimDataXML.h"

#include <utility>

#include "parser/MkParseCodes.h"
#include "parser/MkSGMLDataToken.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModesXML.h"

VK_DEFINE_CLASS(MkDelimDataXML, MkDelimData)

namespace R = MkDelimRole;
using M = MkRecogModesXML;

void MkDelimDataXML::SwitchModeForToken(MkSGMLDataToken* token) {
  if (token) SwitchMode(static_cast<std::int16_t>(token->GetCode()));
}

void MkDelimDataXML::SwitchMode(std::int16_t role) {
  MkRecogModes* modes = GetModes();
  if (!modes) return;
  const std::int32_t level = GetStartPosition();
  const std::int32_t mode = modes->CurrentMode();
  switch (role) {
    case R::kStago:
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
      if (mode == M::kTag) {
        modes->PopMode();
      } else if (mode != M::kProlog) {
        ReportError(MkParseError::kTagCloseOutsideTag, MkSeverity::kError, MkReportType::kLocated, {});
      }
      break;
    case R::kNet: modes->PopMode(); break;
    case R::kMarkedSectionStart:
      // Among declarations a marked section holds declarations, and its status keywords may
      // come from parameter entities: the declarations' mode reads both.
      if (mode != M::kProlog) modes->PushMode(M::kMarkedSectionStart, role, level);
      break;
    case R::kDso:
      if (mode == M::kMarkedSectionStart) {
        MkOwner<MkRecogModeEntry> top = modes->PopMode();
        const std::int32_t below = modes->CurrentMode();
        modes->PushEntry(std::move(top));
        if (below == M::kContent) modes->PushMode(M::kMarkedSection, role, level);
      }
      break;
    case R::kMsc:
      if (mode == M::kMarkedSection) modes->PopMode();
      if (modes->CurrentMode() == M::kMarkedSectionStart) modes->PopMode();
      break;
    case R::kLit:
      if (mode == M::kLitLiteral) {
        modes->PopMode();
      } else {
        modes->PushMode(M::kLitLiteral, role, level);
      }
      break;
    case R::kLita:
      if (mode == M::kLitaLiteral) {
        modes->PopMode();
      } else {
        modes->PushMode(M::kLitaLiteral, role, level);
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
