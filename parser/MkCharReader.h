// The one place through which a parse's clauses read the input: each character with its class
// from the document syntax's character tables, and scans that measure a run of characters and
// leave the reading position behind it. The text and the position are the entity manager's.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"

class MkCharVerify;
class MkDelimiters;
class MkEntityEntry;
class MkEntityMgr;
class MkRecogModes;
class MkHandle;
class MkIList;
class MkParseCoordinator;
class MkParseMgr;

// Control type 55 under the parse manager, registered with the coordinator. Owns only its
// scratch string. Read statuses: 0 a character, 32 the end of the current entity, 64 the end of
// all input. Every scan leaves the position right behind what it accepted; an end status is
// never stepped back over.
class MkCharReader : public MkVControl {
  VK_DECLARE_CLASS(MkCharReader)
 public:
  static constexpr std::int16_t kChar = 0;
  static constexpr std::int16_t kEntityEnd = 32;
  static constexpr std::int16_t kInputEnd = 64;
  // The longest word an excerpt counts.
  static constexpr std::int32_t kWordLimit = 26;
  // The role of no delimiter.
  static constexpr std::int16_t kNoDelimiter = 500;

  MkCharReader() = default;
  MkCharReader(MkParseCoordinator* coordinator, MkParseMgr* parseMgr);

  void Init() override;
  void Destroy() override;
  using MkVControl::Machine;
  // 1514: Setup; every other command is ignored.
  void Machine(std::int32_t command) override;

  bool AtEntityEnd();
  // Whether a character read with this class belongs to the numbered class set of the tables;
  // a delimiter or data character counts by its name class as well.
  bool InClassSet(std::uint8_t ch, std::uint16_t charClass, std::int16_t set);
  static std::int32_t IsCodeInList(std::uint16_t code, const std::uint16_t* list, std::int16_t count);
  // The status of reading the next character; a character read is stepped back.
  std::int16_t PeekStatus();
  virtual void BindSyntax();
  // Whether a delimiter recognised now starts with ch (just read); the position stays.
  virtual std::int32_t IsDelimiterStart(std::uint8_t ch);
  // The role of the delimiter behind the next separators, 500 when none; the position stays.
  virtual std::int16_t PeekDelimiter();
  // An RE is a line start for the entity manager.
  virtual void NoteFunctionChar(std::uint16_t charClass);
  // Takes the entity manager and the character tables of the parse.
  virtual void Setup();
  void StepBack(std::int32_t n);
  void StepBackOne() { StepBack(1); }
  std::int16_t RecogniseDelimiterRole(std::uint8_t ch, std::int16_t& role);
  // The longest delimiter recognised in the current mode that starts with ch (just read) and
  // holds only delimiter characters: the reader then stands behind it, else where it was, and
  // role and length are left as they were.
  std::int16_t RecogniseDelimiter(std::uint8_t ch, std::int16_t& role, std::int32_t& length);
  // Reads the delimiter at the reading position by longest match: false, with the read status,
  // when the next character starts none; else its role (kNoDelimiter for none of this mode),
  // its length and the status after it.
  bool ReadDelimiter(std::int16_t& status, std::int16_t& role, std::int32_t& length);
  // Reads up to the delimiter of the role: behind it when consumed, else in front of it.
  virtual std::int16_t SkipToDelimiter(std::int16_t role, std::int32_t consume);
  // The length characters of the input that begin at `start`; the reading position stays.
  virtual void CopyText(MkHandle* target, std::int32_t start, std::int32_t length);
  // The class comes from the character tables, which may map the character.
  std::int16_t ReadChar(std::uint8_t& ch, std::uint16_t& charClass);
  std::int16_t ReadRawChar(std::uint8_t& ch);
  virtual std::int16_t CountMinimumData(std::int32_t& n);
  // Characters whose class is in the numbered class set of the tables (101-106).
  std::int16_t CountInClassSet(std::int32_t& n, std::uint16_t set);
  std::int16_t CountInClassList(std::int32_t& n, const std::uint16_t* list, std::int16_t count);
  // Up to a recognised delimiter, or also up to a separator unless separators are allowed.
  virtual std::int16_t CountUntilDelimiterOrSeparator(std::int32_t& n, std::int32_t separatorsAllowed);
  // Up to a delimiter whose role is a number of the list, which `found` receives (else 500);
  // other delimiters count their length.
  virtual std::int16_t CountUntilAnyDelimiter(MkIList* roles, std::int32_t include, std::int32_t& n,
                                              std::int16_t& found);
  virtual std::int16_t CountUntilDelimiter(std::int16_t role, std::int32_t include, std::int32_t& n);
  // Leading separators, then the characters up to the next separator, which is stepped back;
  // at most 26. The caller restores the position.
  virtual std::int16_t CountWord(std::int32_t& n);

  // The entity manager and tables are set directly by a parse that has no set-up round.
  void Bind(MkEntityMgr* entities, MkCharVerify* tables) {
    m_entities = entities;
    m_tables = tables;
  }
  MkEntityMgr* GetEntityMgr() const { return m_entities; }
  MkCharVerify* GetTables() const { return m_tables; }
  // The role RecogniseDelimiter would answer for `ch` read at the reading position (none as
  // kNoDelimiter), when the last recognition gives it without reading; false otherwise.
  bool KnownRoleAhead(std::uint8_t ch, std::int16_t& role);

  // What a character is where it reads as itself and has no effect but its class: a name
  // start, a name character, a separator of a tag, or a character of an attribute value's
  // text. Only ASCII characters other than markup and record ends are any of these; 0 for
  // every other character.
  static constexpr std::uint8_t kPlainNameStart = 1;
  static constexpr std::uint8_t kPlainName = 2;
  static constexpr std::uint8_t kPlainSpace = 4;
  static constexpr std::uint8_t kPlainValue = 8;
  // The classes of all 256 codes, as the tables now stand.
  const std::array<std::uint8_t, 256>& PlainClasses();

 private:
  bool IsSeparator(std::uint8_t ch);
  // The scans' common loop: characters the test accepts count one each.
  template <class Accepts>
  std::int16_t CountWhile(std::int32_t& n, Accepts accepts);
  // The scan up to a delimiter whose role `wanted` accepts.
  template <class Wanted>
  std::int16_t CountUntil(Wanted wanted, std::int32_t include, std::int32_t& n, std::int16_t& found);

  // The last delimiter recognition and all it depended on: the items of a group are often
  // tried one after the other at one place, each recognising the same delimiter there.
  struct Recognition {
    bool known = false;
    std::int32_t behind = 0;
    std::uint8_t ch = 0;
    MkEntityEntry* entry = nullptr;
    bool entryEnded = false;
    std::uint64_t textVersion = 0;
    MkCharVerify* tables = nullptr;
    std::uint64_t classVersion = 0;
    MkDelimiters* delimiters = nullptr;
    std::uint64_t lookupVersion = 0;
    MkRecogModes* modes = nullptr;
    std::int32_t mode = 0;
    // What was found: a length of 0 for none.
    std::int16_t role = 0;
    std::int32_t length = 0;
  };
  // The recognition the reader stands before, as the memo keys it; false when it cannot be
  // keyed.
  bool KeyRecognition(Recognition& key, std::uint8_t ch);
  // Whether the last recognition was made behind the position, of the character, and nothing
  // it depended on has changed since.
  bool LastRecognitionHolds(std::int32_t behind, std::uint8_t ch);

  MkParseMgr* m_parseMgr = nullptr;
  MkEntityMgr* m_entities = nullptr;
  MkCharVerify* m_tables = nullptr;
  MkOwner<MkHandle> m_work;
  Recognition m_last;
  // The plain classes of the tables and class version they were taken from.
  std::array<std::uint8_t, 256> m_plain{};
  MkCharVerify* m_plainTables = nullptr;
  std::uint64_t m_plainVersion = 0;
};
