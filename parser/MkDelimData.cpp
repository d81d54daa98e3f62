/*
 * Recognises one expected delimiter and then moves the stack of recognition modes. Recognise
 * compares the role it read with the clause's own id and, on a match, makes the token and calls
 * SwitchOwnMode, which leads to SwitchMode. The stack comes from the parse manager in
 * DoSetupShort; without it SwitchMode does nothing. Entries carry the role that set them, so a
 * later closing delimiter can tell which markup it ends.
 */
#include "parser/MkDelimData.h"

#include "parser/MkParseCodes.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkDelimiterRoles.h"
#include "syntax/MkRecogModeEntry.h"
#include "syntax/MkRecogModes.h"
#include "syntax/MkRecogModesSGML.h"

VK_DEFINE_CLASS(MkDelimData, MkSGMLData)

namespace R = MkDelimRole;

void MkDelimData::Init() {
  MkSGMLData::Init();
  m_modes = nullptr;
}

void MkDelimData::DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  MkSGMLData::DoSetupShort(parent, coordinator);
  if (MkParseMgr* context = GetContext()) m_modes = context->GetRecogModes();
}

std::int16_t MkDelimData::Recognise() {
  std::int16_t status = 0;
  std::int16_t role = 0;
  std::int32_t length = 0;
  // A delimiter of another role fails like none at all and leaves the modes alone; the read's
  // status is added to the result either way.
  if (!ReadDelimiter(status, role, length) || role != GetClauseId())
    return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
  MakeClauseTokenLazy(length);
  SwitchOwnMode();
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}

bool MkDelimData::OpensValueLiteral(std::int32_t mode) {
  if (mode == MkRecogModesSGML::kTag) return true;
  // An attribute's default in a declaration: the quote is the first item of one of the literal's
  // two sequences.
  std::int32_t steps = 0;
  // Steps 0, 1 and 2 test the parent, the grandparent and the one above; a literal further up is
  // not found and the quote counts as a parameter literal's.
  for (MkClause* up = GetParentClause(); up && steps < kLiteralDepth; up = up->GetParentClause(), ++steps)
    if (up->GetClauseId() == MkDeclProduction::kAttValueLiteral) return true;
  return false;
}

void MkDelimData::SwitchMode(std::int16_t role) {
  if (!m_modes) return;
  const std::int32_t level = GetStartPosition();
  const std::int32_t mode = m_modes->CurrentMode();
  const std::int16_t opener = m_modes->GetModeDelimiter();
  switch (role) {
    case R::kCom: m_modes->ToggleMode(12, role, level); break;
    case R::kCro:
    case R::kEro:
    case R::kPero: m_modes->PushMode(8, role, level); break;
    case R::kDsc:
    case R::kGrpc:
    case R::kMdc:
    case R::kPic:
    case R::kRefc: m_modes->PopMode(); break;
    case R::kDso: m_modes->PushMode(2, role, level); break;
    // An element uses one entry: STAGO pushes mode 9, TAGC turns it into 0, ETAGO turns it back
    // into 9 and the next TAGC pops it.
    case R::kEtago:
      // An end tag with nothing open still opens its tag mode.
      if (m_modes->Depth() == 0) {
        m_modes->PushMode(9, role, level);
      } else {
        m_modes->SetTop(9, role, level);
      }
      break;
    case R::kGrpo: m_modes->PushMode(4, role, level); break;
    case R::kLit:
      // The closing quote must be tested first: OpensValueLiteral can be true for it as well and
      // would push a second entry.
      if (mode == MkRecogModesSGML::kLitValue) {
        m_modes->PopMode();
      } else if (OpensValueLiteral(mode)) {
        m_modes->PushMode(MkRecogModesSGML::kLitValue, role, level);
      } else {
        m_modes->ToggleMode(5, role, level);
      }
      break;
    case R::kLita:
      if (mode == MkRecogModesSGML::kLitaValue) {
        m_modes->PopMode();
      } else if (OpensValueLiteral(mode)) {
        m_modes->PushMode(MkRecogModesSGML::kLitaValue, role, level);
      } else {
        m_modes->ToggleMode(13, role, level);
      }
      break;
    case R::kMdo: m_modes->PushMode(6, role, level); break;
    case R::kMsc:
      m_modes->PopMode();
      // The section's content has ended; its declaration still waits for its MDC.
      if (m_modes->GetModeDelimiter() == R::kMarkedSectionStart) {
        m_modes->SetTopMode(6);
      } else {
        m_modes->PopMode();
      }
      break;
    case R::kNet:
      // The first NET ends the start tag and becomes the entry's opener; the second therefore
      // finds no STAGO and pops.
      if (opener == R::kStago) {
        m_modes->SetTop(10, role, level);
      } else {
        m_modes->PopMode();
      }
      break;
    case R::kPio: m_modes->PushMode(7, role, level); break;
    case R::kStago:
      if (mode != 9) m_modes->PushMode(9, role, level);
      break;
    case R::kTagc:
      if (opener == R::kEtago) {
        m_modes->PopMode();
      } else if (opener == R::kStago) {
        m_modes->SetTop(0, role, level);
      }
      break;
    case R::kMarkedSectionStart: m_modes->PushMode(20, role, level); break;
    default: break;
  }
}
