// One problem found while parsing, with where it lies in the input, and its report: the text
// the parse log shows, byte for byte (the severity marks are the Windows-1252 bullet and
// double dagger).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkOwner.h"

class MkEntityMgr;
class MkHandle;
class MkNode;
class MkParseMgr;

// Not persistent. The parse manager and the entity manager are not owned: the location is
// taken when the record is made, so the report can be built after the parse has gone.
class MkSGMLErr : public MkBasicData {
  VK_DECLARE_CLASS(MkSGMLErr)
 public:
  // A bare message (report type 2, severity 4).
  MkSGMLErr() = default;
  MkSGMLErr(std::int32_t number, std::vector<std::string> arguments);
  // A fault where `node` was expected: its group's connector and its clause id.
  MkSGMLErr(std::int32_t severity, std::int32_t type, std::int32_t number, MkNode* node, std::int32_t position,
            MkParseMgr* owner);
  MkSGMLErr(std::int32_t severity, std::int32_t type, std::int32_t number, std::int32_t position, MkParseMgr* owner);
  MkSGMLErr(std::int32_t severity, std::int32_t type, std::int32_t number, std::int32_t position,
            std::vector<std::string> arguments, MkParseMgr* owner);

  void Init() override;
  void Destroy() override;

  // A new handle (the caller's) with the message of the number.
  virtual MkHandle* GetErrorText();
  virtual std::int32_t GetPosition() const { return m_position; }
  virtual std::int32_t GetSeverity() const { return m_severity; }
  virtual void BuildReport();
  // Built on first request; the error keeps it.
  virtual MkHandle* GetReport();
  // Built on first request and handed over.
  virtual MkOwner<MkHandle> TakeReport();

  std::int32_t GetNumber() const { return m_number; }
  std::int32_t GetReportType() const { return m_type; }
  std::int32_t GetLine() const { return m_line; }
  std::int32_t GetCharacter() const { return m_character; }
  std::int32_t GetOffset() const { return m_offset; }
  std::int32_t GetExpectedClause() const { return m_expected; }
  std::int32_t GetConnector() const { return m_connector; }
  // The report text of a number, for a test or a caller without a record.
  static std::string MessageText(std::int32_t number);
  // What the report says was wrong and where, in the words of a message to the user: without
  // the log's severity marks, labels, offsets and excerpt, and unfilled markers left out, as
  // "The end tag b does not match the open element a (line 3, character 9)"; the file or
  // entity is named when the place is not in the document itself. The record is not changed.
  std::string UserText() const;

 private:
  void ClearLocation();
  void SetExpectedClause(MkNode* node);
  void SetLocation(std::int32_t position);
  void TakeExcerpt(std::int32_t position);
  std::string SeverityPrefix() const;
  std::string FilledMessage();
  // The message with the arguments in its markers, and how many arguments that used up.
  std::string FilledWith(std::size_t& used) const;
  std::string ExpectedClauseText() const;
  std::string LocationText();

  MkParseMgr* m_owner = nullptr;
  std::int32_t m_severity = 4;
  std::int32_t m_type = 2;
  std::int32_t m_number = 0;
  std::vector<std::string> m_arguments;
  MkEntityMgr* m_entities = nullptr;
  std::int32_t m_position = 0;
  std::int32_t m_connector = 777;
  std::int32_t m_expected = 0;
  std::int32_t m_inDocument = 0;
  std::int32_t m_offset = 0;
  std::int32_t m_line = 0;
  std::int32_t m_character = 0;
  std::string m_name;
  std::int32_t m_entityType = 777;
  std::string m_excerpt;
  std::int32_t m_referenceLine = 0;
  std::int32_t m_referenceCharacter = 0;
  std::string m_referrer;
  MkOwner<MkHandle> m_report;
};
