// The base of the clauses that recognise terminal productions: one recognition step reads
// characters through the character reader, and its result becomes the clause's result, a token
// for the parent, or a rewind to where the clause began.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/MkClause.h"

class MkCharReader;
class MkCharVerify;

// The reader, the character tables and the parse-class manager are the parse's, bound once.
class MkSGMLData : public MkClause {
  VK_DECLARE_CLASS(MkSGMLData)
 public:
  MkSGMLData() = default;

  void Init() override;
  void DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) override;
  // Recognise, Evaluate, then the result to the parent.
  void Analyse() override;
  // The token back to the pool, a progress tick, then the clause's reset.
  void Reset() override;

  void EnsureToken();
  // The token ends at the reading position.
  void MakeToken(std::int32_t code, std::int32_t length, std::int32_t load);
  void MakeClauseToken(std::int32_t length, std::int32_t load) { MakeToken(GetClauseId(), length, load); }
  void MakeClauseTokenLazy(std::int32_t length) { MakeClauseToken(length, 0); }
  virtual void ReportError(std::int32_t number, std::int32_t severity, std::int32_t type,
                           std::vector<std::string> arguments);
  virtual void ReportSyntaxError(std::int32_t number, std::int32_t severity);
  // The same at the character just read (the one before the reading position): a report names
  // the character's own place, not the one behind it.
  void ReportErrorAtLastChar(std::int32_t number, std::int32_t severity, std::vector<std::string> arguments);
  void ReportErrorAt(std::int32_t number, std::int32_t severity, std::int32_t type, std::int32_t position,
                     std::vector<std::string> arguments);
  // Matched, nothing read, no token.
  virtual std::int16_t Recognise();
  virtual std::int16_t Evaluate(std::int16_t result);
  void NoteFailure(std::int32_t code);
  void NoteTokenFailure(std::int32_t code) { NoteFailure(code); }

  MkCharReader* GetReader() const { return m_reader; }
  MkCharVerify* GetTables() const { return m_tables; }
  // Whether the parse reads XML, whose characters outside its set are fatal where an SGML
  // reader reports them and goes on; the severity of such a report.
  bool InXML() const;
  std::int32_t CharFaultSeverity() const;

 protected:
  // Reads the delimiter at the reading position by longest match: false, with the read status,
  // when the next character starts none; else its role (the reader's kNoDelimiter for none of
  // this mode), its length and the status after it.
  bool ReadDelimiter(std::int16_t& status, std::int16_t& role, std::int32_t& length);

 private:
  MkCharReader* m_reader = nullptr;
  MkCharVerify* m_tables = nullptr;
  bool m_bound = false;
};
