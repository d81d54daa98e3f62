/*
 * Gives the parse's clauses their characters, taken from the entity manager and classed by the
 * document syntax's tables. The reading position belongs to the entity manager, so peeking means
 * saving and restoring it there. The counting methods move over text and return its length;
 * CopyText fetches the text itself afterwards. Delimiters are recognised in one place,
 * RecogniseDelimiter, which keeps its last outcome because peeking and then reading asks about the
 * same spot again. Setup has to find the entity manager and the tables before anything can be read
 * and classed.
 */
#include "parser/MkCharReader.h"

#include <cstring>
#include <string>
#include <string_view>

#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vsentinel.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkCharVerifyXML.h"
#include "syntax/MkDelimiters.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkRecogModes.h"
#include "syntax/MkSGMLDelimiter.h"

VK_DEFINE_CLASS(MkCharReader, MkVControl)

MkCharReader::MkCharReader(MkParseCoordinator* coordinator, MkParseMgr* parseMgr)
    : MkVControl(nullptr, 0, coordinator, nullptr, nullptr, parseMgr, MkParseControl::kCharReader) {
  m_parseMgr = parseMgr;
}

void MkCharReader::Init() {
  MkVControl::Init();
  m_parseMgr = nullptr;
  m_entities = nullptr;
  m_tables = nullptr;
  m_work.reset(new MkHandle(std::string_view()));
}

void MkCharReader::Destroy() {
  m_work.reset();
  MkVControl::Destroy();
}

void MkCharReader::Machine(std::int32_t command) {
  // The other controls are looked up at this command. Until then there is no entity manager, and
  // every read answers kInputEnd.
  if (command == MkParseCmd::kSetUpDone) Setup();
}

void MkCharReader::Setup() {
  if (!m_parseMgr) return;
  m_entities = vcast<MkEntityMgr>(m_parseMgr->FindParseControl(MkParseControl::kEntityMgr));
  BindSyntax();
}

void MkCharReader::BindSyntax() {
  auto* syntax = m_parseMgr ? vcast<MkDocSyntaxMgr>(m_parseMgr->FindDocControl(MkParseControl::kDocSyntaxMgr))
                            : nullptr;
  // Without a syntax the tables are null: characters can still be read, but get no class and start
  // no delimiter.
  m_tables = syntax ? syntax->GetCharVerify() : nullptr;
}

bool MkCharReader::AtEntityEnd() { return m_entities && m_entities->AtEndOfCurrent(); }

std::int16_t MkCharReader::ReadRawChar(std::uint8_t& ch) {
  ch = 0;
  if (!m_entities) return kInputEnd;
  const MkEntityMgr::Read read = m_entities->ReadNext();
  if (read.status == MkEntityMgr::kEntityEnd) return kEntityEnd;
  if (read.status == MkEntityMgr::kDocumentEnd) return kInputEnd;
  ch = read.character;
  return kChar;
}

std::int16_t MkCharReader::ReadChar(std::uint8_t& ch, std::uint16_t& charClass) {
  const std::int16_t status = ReadRawChar(ch);
  // The class is left as it was at an end or without tables, so callers set it to kNoClass before
  // the call.
  if (status == kChar && m_tables) charClass = m_tables->ClassifyKnown(ch);
  return status;
}

std::int16_t MkCharReader::PeekStatus() {
  std::uint8_t ch = 0;
  const std::int16_t status = ReadRawChar(ch);
  // At an end no character was taken, so there is none to put back.
  if (status == kChar) StepBackOne();
  return status;
}

void MkCharReader::StepBack(std::int32_t n) {
  if (m_entities) m_entities->BackUp(n);
}

bool MkCharReader::IsSeparator(std::uint8_t ch) {
  if (m_tables) return m_tables->IsSeparatorChar(ch);
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::int16_t MkCharReader::CountWord(std::int32_t& n) {
  n = 0;
  bool leading = true;
  std::uint8_t ch = 0;
  // Leading separators are counted with the word: "  ab c" gives 4, with the reader left before
  // the second space. At an end the count so far stands in n, and the status tells of the end.
  while (n < kWordLimit) {
    const std::int16_t status = ReadRawChar(ch);
    if (status != kChar) return status;
    if (IsSeparator(ch)) {
      if (!leading) {
        StepBackOne();
        return kChar;
      }
    } else {
      leading = false;
    }
    ++n;
  }
  return kChar;
}

void MkCharReader::CopyText(MkHandle* target, std::int32_t start, std::int32_t length) {
  if (!target) return;
  // Positions count from 1, so a start of 0 gives an empty text, as does a length of 0.
  if (!m_entities || start < 1 || length <= 0) {
    target->AssignText(std::string_view());
    return;
  }
  // A token's text is copied for every token: the target's own string is reused, not replaced.
  if (std::string* own = target->GetText()) {
    m_entities->CopyTextInto(*own, start, length);
    return;
  }
  std::string copied;
  m_entities->CopyTextInto(copied, start, length);
  target->AssignText(std::string_view(copied));
}

std::int32_t MkCharReader::IsCodeInList(std::uint16_t code, const std::uint16_t* list, std::int16_t count) {
  if (!list) return 0;
  for (std::int16_t i = 0; i < count; ++i)
    if (list[i] == code) return 1;
  return 0;
}

void MkCharReader::NoteFunctionChar(std::uint16_t charClass) {
  if (charClass == MkCharClass::kRE && m_entities) m_entities->Machine(MkParseCmd::kLineStart);
}

std::int16_t MkCharReader::RecogniseDelimiterRole(std::uint8_t ch, std::int16_t& role) {
  std::int32_t length = 0;
  return RecogniseDelimiter(ch, role, length);
}

bool MkCharReader::KeyRecognition(Recognition& key, std::uint8_t ch) {
  // Gathers all that the outcome of a recognition depends on. It must run before the position
  // moves, and with the entity manager and tables present. Without an entry or delimiters it
  // answers false, and the outcome is then not used again.
  MkEntityEntry* entry = m_entities->GetCurrentEntry();
  MkDelimiters* delimiters = m_tables->GetDelimiters();
  if (!entry || !delimiters) return false;
  key.behind = m_entities->GetPosition();
  key.ch = ch;
  key.entry = entry;
  key.entryEnded = entry->IsEnded();
  key.textVersion = m_entities->GetTextVersion();
  key.tables = m_tables;
  key.classVersion = m_tables->GetClassVersion();
  key.delimiters = delimiters;
  key.lookupVersion = delimiters->GetLookupVersion();
  // The rows of the modes are set when they are made; the current mode picks the row.
  key.modes = delimiters->GetModes();
  key.mode = key.modes ? key.modes->CurrentMode() : 0;
  return true;
}

bool MkCharReader::LastRecognitionHolds(std::int32_t behind, std::uint8_t ch) {
  const Recognition& last = m_last;
  // `behind` is the position just after the character. The version numbers checked below catch
  // changes made inside the same objects, which comparing pointers would miss.
  if (!last.known || last.behind != behind || last.ch != ch || last.tables != m_tables) return false;
  MkEntityEntry* entry = m_entities->GetCurrentEntry();
  if (!entry || last.entry != entry || last.entryEnded != entry->IsEnded()) return false;
  if (last.textVersion != m_entities->GetTextVersion() || last.classVersion != m_tables->GetClassVersion())
    return false;
  MkDelimiters* delimiters = m_tables->GetDelimiters();
  if (!delimiters || last.delimiters != delimiters || last.lookupVersion != delimiters->GetLookupVersion())
    return false;
  MkRecogModes* modes = delimiters->GetModes();
  return last.modes == modes && last.mode == (modes ? modes->CurrentMode() : 0);
}

bool MkCharReader::KnownRoleAhead(std::uint8_t ch, std::int16_t& role) {
  // The character has not been read yet, so the recognition is looked for one place on: at
  // position 10, the one noted with 11. The reader does not move.
  if (!m_entities || !m_tables || !LastRecognitionHolds(m_entities->GetPosition() + 1, ch)) return false;
  role = m_last.length > 0 ? m_last.role : kNoDelimiter;
  return true;
}

std::int16_t MkCharReader::RecogniseDelimiter(std::uint8_t ch, std::int16_t& role, std::int32_t& length) {
  // The character must have been read already, so the position stands just after it. When no
  // delimiter is found, role and length are left untouched and callers set them beforehand; the
  // answer is kChar in either case, so role is what tells.
  if (!m_entities || !m_tables) return kChar;
  if (LastRecognitionHolds(m_entities->GetPosition(), ch)) {
    // The same text, place, classes, delimiters and mode: the same delimiter, the reader
    // left where the recognition left it. What reading it did before was only reading.
    if (m_last.length > 0) {
      m_entities->SetPosition(m_last.behind + m_last.length - 1);
      role = m_last.role;
      length = m_last.length;
    } else {
      m_entities->SetPosition(m_last.behind);
    }
    return kChar;
  }
  Recognition key;
  const bool keyed = KeyRecognition(key, ch);
  const std::int32_t behind = m_entities->GetPosition();
  std::uint16_t charClass = m_tables->ClassifyKnown(ch);
  const std::uint8_t first = ch;
  const std::uint16_t firstClass = charClass;
  if (!m_work) m_work.reset(new MkHandle(std::string_view()));
  m_work->SetLength(0);
  // No delimiter is longer than the longest string of the set: reading on would make a long run
  // of delimiter characters cost its length at every one of them.
  const std::int32_t limit = m_tables->LongestDelimiterLength();
  // The characters ahead are looked at where they stand, when they lie in one run: reading
  // them one by one and backing up costs more than the delimiter. Else they are read.
  const std::string_view ahead = m_entities->PeekRun();
  std::size_t looked = 0;
  bool readAhead = false;
  std::uint8_t next = ch;
  // Gathers delimiter characters up to the longest delimiter's length, and ends with the character
  // that follows them in `next`. If '-' and '>' are delimiter characters and the limit is 3, '-'
  // with "->x" ahead gives "-->" and 'x'.
  while (charClass == MkCharClass::kDelimChar && m_work->Length() < limit) {
    m_work->AppendChar(static_cast<char>(next));
    // The run ended while delimiter characters were still coming, so the delimiter may go on
    // beyond it. The work is dropped and done again by reading.
    if (looked == ahead.size()) {
      readAhead = true;
      break;
    }
    next = static_cast<std::uint8_t>(ahead[looked++]);
    charClass = m_tables->ClassifyKnown(next);
  }
  ch = next;
  if (readAhead) {
    // Looking ahead did not move the reader, so starting over from the first character needs no
    // stepping back.
    m_work->SetLength(0);
    ch = first;
    charClass = firstClass;
    std::int16_t status = kChar;
    while (charClass == MkCharClass::kDelimChar && status == kChar && m_work->Length() < limit) {
      m_work->AppendChar(static_cast<char>(ch));
      status = ReadChar(ch, charClass);
    }
    // No character follows at an end; 0 stands for that in the search below.
    if (status != kChar) ch = 0;
  }
  MkSGMLDelimiter* found = m_work->Length() > 0 ? m_tables->LongestDelimiter(m_work.get(), ch) : nullptr;
  const std::int32_t n = found ? found->Length() : 0;
  if (n > 0) {
    // The first character lies before `behind`, so a delimiter of n characters ends n - 1 further:
    // with behind 5 and n = 2 the reader goes to 6. This also takes back what was read beyond the
    // delimiter.
    m_entities->SetPosition(behind + n - 1);
    role = static_cast<std::int16_t>(found->GetRole());
    length = n;
  } else {
    m_entities->SetPosition(behind);
  }
  m_last = key;
  // An outcome without a full key is marked unknown, so the next call works it out anew.
  m_last.known = keyed;
  m_last.role = n > 0 ? static_cast<std::int16_t>(found->GetRole()) : 0;
  m_last.length = n;
  return kChar;
}

bool MkCharReader::ReadDelimiter(std::int16_t& status, std::int16_t& role, std::int32_t& length) {
  status = 0;
  role = kNoDelimiter;
  length = 0;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  status = ReadChar(ch, charClass);
  // The character stays read even when the answer is false. True means that a delimiter character
  // was met; role is still kNoDelimiter when it starts no delimiter.
  if (status != kChar || charClass != MkCharClass::kDelimChar) return false;
  status = RecogniseDelimiter(ch, role, length);
  return true;
}

std::int32_t MkCharReader::IsDelimiterStart(std::uint8_t ch) {
  if (!m_entities) return 0;
  const std::int32_t position = m_entities->GetPosition();
  // Recognition leaves role alone when it finds nothing, so a value still unset afterwards means
  // no delimiter starts here.
  std::int16_t role = static_cast<std::int16_t>(kMkUnset);
  RecogniseDelimiterRole(ch, role);
  m_entities->SetPosition(position);
  return role != kMkUnset ? 1 : 0;
}

std::int16_t MkCharReader::PeekDelimiter() {
  if (!m_entities) return kNoDelimiter;
  const std::int32_t position = m_entities->GetPosition();
  std::int16_t role = kNoDelimiter;
  std::uint8_t ch = 0;
  std::uint16_t charClass = MkCharClass::kNoClass;
  std::int16_t status = ReadChar(ch, charClass);
  while (status == kChar && IsSeparator(ch)) status = ReadChar(ch, charClass);
  if (status == kChar && charClass == MkCharClass::kDelimChar) RecogniseDelimiterRole(ch, role);
  // Puts back the separators as well as the delimiter, so "  >" can be peeked at again and again
  // with the same answer.
  m_entities->SetPosition(position);
  return role;
}

// Counts characters as long as `accepts` takes them and puts the first refused one back. At an
// end, n holds the count so far and the status tells which end it was. `accepts` must leave the
// position as it found it, or the step back would land in the wrong place.
template <class Accepts>
std::int16_t MkCharReader::CountWhile(std::int32_t& n, Accepts accepts) {
  n = 0;
  std::uint8_t ch = 0;
  for (;;) {
    std::uint16_t charClass = MkCharClass::kNoClass;
    const std::int16_t status = ReadChar(ch, charClass);
    if (status != kChar) return status;
    if (!accepts(ch, charClass)) {
      StepBackOne();
      return kChar;
    }
    ++n;
  }
}

std::int16_t MkCharReader::CountInClassList(std::int32_t& n, const std::uint16_t* list, std::int16_t count) {
  return CountWhile(n, [&](std::uint8_t, std::uint16_t charClass) { return IsCodeInList(charClass, list, count) == 1; });
}

bool MkCharReader::InClassSet(std::uint8_t ch, std::uint16_t charClass, std::int16_t set) {
  // Without tables no character belongs to a set, so counting stops at 0.
  if (!m_tables) return false;
  if (m_tables->GroupHasClass(set, charClass)) return true;
  // A character is classed by its function first, but names hold delimiter characters ('-',
  // '.') and, in XML, the data characters 0x80-0xFF of UTF-8 text: their name class counts.
  if (charClass != MkCharClass::kDelimChar && charClass != MkCharClass::kDataChar) return false;
  const std::uint16_t nameClass = m_tables->NameClass(ch);
  return nameClass != MkCharClass::kNoClass && m_tables->GroupHasClass(set, nameClass);
}

std::int16_t MkCharReader::CountInClassSet(std::int32_t& n, std::uint16_t set) {
  return CountWhile(n, [&](std::uint8_t ch, std::uint16_t charClass) {
    return InClassSet(ch, charClass, static_cast<std::int16_t>(set));
  });
}

std::int16_t MkCharReader::CountMinimumData(std::int32_t& n) {
  // XML's public identifiers take more characters than SGML's minimum data.
  const bool xml = vcast<MkCharVerifyXML>(m_tables) != nullptr;
  return CountWhile(n, [&](std::uint8_t ch, std::uint16_t) {
    if (!m_tables) return false;
    // The zero character is ruled out first because strchr would find the string's own terminator.
    if (xml && ch != 0 && std::strchr(";!*#@$_%", ch)) return true;
    std::uint16_t charClass = m_tables->BasicClass(ch);
    // A character without a basic class is judged by its function instead.
    if (charClass == MkCharClass::kNoClass) charClass = m_tables->FunctionClass(ch);
    return m_tables->GroupHasClass(MkCharGroup::kMinimumData, charClass);
  });
}

std::int16_t MkCharReader::CountUntilDelimiterOrSeparator(std::int32_t& n, std::int32_t separatorsAllowed) {
  return CountWhile(n, [&](std::uint8_t ch, std::uint16_t charClass) {
    if (!separatorsAllowed && IsSeparator(ch)) return false;
    // A delimiter character that starts no delimiter in the current mode counts as text.
    // IsDelimiterStart restores the position, as CountWhile needs.
    return charClass != MkCharClass::kDelimChar || IsDelimiterStart(ch) == 0;
  });
}

// Counts text up to a delimiter that `wanted` accepts. For "ab>" with ">" wanted, n is 2 and the
// reader stands before it; with `include`, n is 3 and the reader stands after it. If the text ends
// first, the status tells and `found` is not set.
template <class Wanted>
std::int16_t MkCharReader::CountUntil(Wanted wanted, std::int32_t include, std::int32_t& n, std::int16_t& found) {
  n = 0;
  std::uint8_t ch = 0;
  for (;;) {
    std::uint16_t charClass = MkCharClass::kNoClass;
    const std::int16_t status = ReadChar(ch, charClass);
    if (status != kChar) return status;
    if (charClass != MkCharClass::kDelimChar) {
      ++n;
      continue;
    }
    std::int16_t role = kNoDelimiter;
    std::int32_t length = 0;
    RecogniseDelimiter(ch, role, length);
    if (role == kNoDelimiter) {
      ++n;
    } else if (wanted(role)) {
      found = role;
      if (include) {
        n += length;
      } else {
        // Recognition left the reader after the delimiter, so its whole length is stepped back.
        StepBack(length);
      }
      return kChar;
    } else {
      // A delimiter not wanted is passed over whole, so its later characters are not tried as
      // starts of another.
      n += length;
    }
  }
}

std::int16_t MkCharReader::CountUntilDelimiter(std::int16_t role, std::int32_t include, std::int32_t& n) {
  std::int16_t found = kNoDelimiter;
  return CountUntil([role](std::int16_t r) { return r == role; }, include, n, found);
}

std::int16_t MkCharReader::CountUntilAnyDelimiter(MkIList* roles, std::int32_t include, std::int32_t& n,
                                                  std::int16_t& found) {
  found = kNoDelimiter;
  return CountUntil(
      [roles](std::int16_t r) {
        // The list counts from 1. A null list wants no delimiter, so the counting runs to an end.
        for (std::int32_t i = 1; roles && i <= roles->Count(); ++i)
          if (roles->NumberAt(i) == r) return true;
        return false;
      },
      include, n, found);
}

std::int16_t MkCharReader::SkipToDelimiter(std::int16_t role, std::int32_t consume) {
  std::int32_t n = 0;
  // With `consume` 0 the reader stops before the delimiter, otherwise after it; the count is
  // dropped.
  return CountUntilDelimiter(role, consume, n);
}

// Builds a table of what each plain ASCII character may be, for quick scanning. Where the tables
// agree, 'a' is a name start, a name character and a value character, '5' the latter two, a space
// both space and value, a line feed space alone, and '&' nothing. The reference is to a member
// that a later call may refill.
const std::array<std::uint8_t, 256>& MkCharReader::PlainClasses() {
  if (!m_tables) {
    m_plain.fill(0);
    // Forgetting the tables makes the next call with some build the flags anew.
    m_plainTables = nullptr;
    return m_plain;
  }
  // The version is compared too, since the classes can change while the tables object stays the
  // same.
  if (m_plainTables == m_tables && m_plainVersion == m_tables->GetClassVersion()) return m_plain;
  m_plainTables = m_tables;
  m_plainVersion = m_tables->GetClassVersion();
  m_plain.fill(0);
  const std::string_view nameStarts = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_:";
  const std::string_view names = "0123456789.-";
  // Codes from 0x7F up keep no flags, so they do not count as plain whatever class the tables give
  // them.
  for (int c = 0; c < 0x7F; ++c) {
    // Of the controls only tab and line feed: a carriage return is a record end to normalise.
    if (c < 0x20 && c != '\t' && c != '\n') continue;
    const auto ch = static_cast<std::uint8_t>(c);
    std::uint8_t code = ch;
    const std::uint16_t charClass = m_tables->ClassifyKnown(code);
    // A code the tables map to another reads as that one.
    if (code != ch) continue;
    std::uint8_t flags = 0;
    const bool nameStart = nameStarts.find(static_cast<char>(ch)) != std::string_view::npos;
    // Both must agree: the fixed list limits what can be plain, and the tables can still take a
    // character out.
    if (nameStart && InClassSet(ch, charClass, MkCharGroup::kNameStart)) flags |= kPlainNameStart;
    if ((nameStart || names.find(static_cast<char>(ch)) != std::string_view::npos) &&
        InClassSet(ch, charClass, MkCharGroup::kNameChar))
      flags |= kPlainName;
    if ((ch == ' ' || ch == '\t' || ch == '\n') && IsSeparator(code)) flags |= kPlainSpace;
    // Markup, references, quotes and the parameter-entity sign never stand plainly in a value,
    // nor separators other than the space, which a value's normalisation changes.
    if (ch >= 0x20 && std::string_view("<>&%\"'").find(static_cast<char>(ch)) == std::string_view::npos)
      flags |= kPlainValue;
    m_plain[ch] = flags;
  }
  return m_plain;
}
