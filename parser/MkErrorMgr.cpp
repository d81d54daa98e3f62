#include "parser/MkErrorMgr.h"

#include <utility>

#include "foundation/base/MkMachineData.h"
#include "foundation/ports/MkShellQueries.h"
#include "parser/MkAdministrator.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLErr.h"

VK_DEFINE_CLASS(MkErrorMgr, MkVControl)

MkErrorMgr::MkErrorMgr(MkParseCoordinator* coordinator)
    : MkVControl(nullptr, 0, coordinator, nullptr, nullptr, nullptr, MkParseControl::kErrorMgr) {}

void MkErrorMgr::Init() {
  MkVControl::Init();
  m_errors.reset();
}

void MkErrorMgr::Destroy() {
  m_errors.reset();
  MkVControl::Destroy();
}

void MkErrorMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  if (command != MkParseCmd::kError || !data) return;
  auto* error = vcast<MkSGMLErr>(data->GetObject());
  data.reset();
  if (error) AddError(MkAdopt(error));
}

void MkErrorMgr::Machine(std::int32_t command) {
  if (command == MkParseCmd::kFailure || command == MkParseCmd::kComplete) Report(command);
}

void MkErrorMgr::AddError(MkOwner<MkSGMLErr> error) {
  if (!error) return;
  const std::int32_t severity = error->GetSeverity();
  if (!m_errors) m_errors = MkMake<MkIList, MkEnd::WithObjects>();
  MkSGMLErr* listed = error.release();
  m_errors->AppendNumberObject(severity, listed);
  if (severity != MkSeverity::kFatal) return;
  auto* coordinator = vcast<MkParseCoordinator>(GetModel());
  MkManager* parseMgr = coordinator ? coordinator->GetObject() : nullptr;
  if (!parseMgr) return;
  // The user is told why the file did not open in the words of this record.
  if (auto* parse = vcast<MkParseMgr>(parseMgr)) parse->NoteFatalRecord(listed->UserText());
  // The parse manager's failure broadcast reaches this manager, which reports and deletes
  // itself before the call returns or raises: nothing below may touch it.
  parseMgr->Machine(MkParseCmd::kFailure);
}

void MkErrorMgr::Report(std::int32_t command) {
  (void)command;
  if (m_errors) MkShellQueries::Installed().TakeParseLog(std::move(m_errors));
  DeleteSelf();
}
