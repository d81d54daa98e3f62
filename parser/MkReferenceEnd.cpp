/*
 * Decides where a reference's name ends and makes a token for what closed it. A closing delimiter
 * or record end is consumed; anything else that ends the name is left unread.
 */
#include "parser/MkReferenceEnd.h"

#include "dtd/MkEntityMgr.h"
#include "parser/MkCharReader.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkDelimiterRoles.h"

VK_DEFINE_CLASS(MkReferenceEnd, MkDelimData)

namespace R = MkDelimRole;

std::int16_t MkReferenceEnd::Recognise() {
  MkCharReader* reader = GetReader();
  if (!reader) return MkClauseResult::kFailed;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  // Kept so that a delimiter of several characters can be given back whole.
  const std::int32_t before = GetEntityMgr() ? GetEntityMgr()->GetPosition() : 0;
  std::int16_t status = reader->ReadChar(ch, charClass);
  std::int32_t length = 0;
  bool ended = status != MkCharReader::kChar;
  if (!ended && charClass == MkCharClass::kRE) {
    // The record end is consumed as the terminator, hence length 1.
    length = 1;
    ended = true;
  }
  if (!ended && charClass == MkCharClass::kDelimChar) {
    std::int16_t role = MkCharReader::kNoDelimiter;
    std::int32_t found = 0;
    status = reader->RecogniseDelimiter(ch, role, found);
    if (role == R::kRefc) {
      length = found;
      ended = true;
    } else if (role != MkCharReader::kNoDelimiter) {
      // Another delimiter ends the name; it is the next clause's to read.
      if (GetEntityMgr()) GetEntityMgr()->SetPosition(before);
      status = MkCharReader::kChar;
      ended = true;
    }
  }
  if (!ended) {
    // A delimiter character that formed no delimiter is tested here too. A name character means
    // the reference has not ended, so the clause fails.
    if (reader->InClassSet(ch, charClass, MkCharGroup::kNameChar))
      return static_cast<std::int16_t>(MkClauseResult::kFailed + status);
    reader->StepBackOne();
    status = MkCharReader::kChar;
  }
  // The length is 0 when the entity ended or the next character was given back.
  MakeClauseTokenLazy(length);
  // The mode changes as after a REFC even when none was read.
  SwitchMode(R::kRefc);
  return static_cast<std::int16_t>(MkClauseResult::kComplete + status);
}
