// The one place through which a parse's clauses read the input: each character with its class
// from the document syntax's character tables, and scans that measure a run of characters and
// leave the reading position behind it. The text and the position are the entity manager's.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"

class MkCharVerify;
class MkEntityMgr;
class MkHandle;
class MkParseCoordinator;
class MkParseMgr;

// Control type 55 under the parse manager, registered with the coordinator. Nothing is owned.
// Read statuses: 0 a character, 32 the end of the current entity, 64 the end of all input.
class MkCharReader : public MkVControl {
  VK_DECLARE_CLASS(MkCharReader)
 public:
  static constexpr std::int16_t kChar = 0;
  static constexpr std::int16_t kEntityEnd = 32;
  static constexpr std::int16_t kInputEnd = 64;
  // The longest word an excerpt counts.
  static constexpr std::int32_t kWordLimit = 26;

  MkCharReader() = default;
  MkCharReader(MkParseCoordinator* coordinator, MkParseMgr* parseMgr);

  void Init() override;
  using MkVControl::Machine;
  // 1514: Setup; every other command is ignored.
  void Machine(std::int32_t command) override;

  virtual bool AtEntityEnd();
  // The status of reading the next character; a character read is stepped back.
  virtual std::int16_t PeekStatus();
  virtual void BindSyntax();
  // Takes the entity manager and the character tables of the parse.
  virtual void Setup();
  virtual void StepBack(std::int32_t n);
  virtual void StepBackOne() { StepBack(1); }
  // The length characters of the input that begin at `start`; the reading position stays.
  virtual void CopyText(MkHandle* target, std::int32_t start, std::int32_t length);
  // The class comes from the character tables, which may map the character.
  virtual std::int16_t ReadChar(std::uint8_t& ch, std::uint16_t& charClass);
  virtual std::int16_t ReadRawChar(std::uint8_t& ch);
  // Leading separators, then the characters up to the next separator, which is stepped back;
  // at most 26. The caller restores the position.
  virtual std::int16_t CountWord(std::int32_t& n);

  // The entity manager and tables are set directly by a parse that has no set-up round.
  void Bind(MkEntityMgr* entities, MkCharVerify* tables) {
    m_entities = entities;
    m_tables = tables;
  }
  MkEntityMgr* GetEntityMgr() const { return m_entities; }

 private:
  bool IsSeparator(std::uint8_t ch);

  MkParseMgr* m_parseMgr = nullptr;
  MkEntityMgr* m_entities = nullptr;
  MkCharVerify* m_tables = nullptr;
};
