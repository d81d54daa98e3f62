/*
 * Reads an external entity's file with one retry and records a fatal error for a file that cannot
 * be read. Expand finds the referring file's directory, tries the read inside a frame that catches
 * a raise, tells the user and tries again; a second failure raises to the caller. ReportUnreadable
 * goes through the parse's error manager instead.
 */
#include "parser/MkExternalFileFinder.h"

#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vexception.h"
#include "kit/core/vpath.h"
#include "parser/MkErrorMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkPrologErrors.h"
#include "parser/MkSGMLErr.h"
#include "foundation/base/MkMachineData.h"

std::string MkExternalFileFinder::ReferringDirectory(MkEntityMgr* entities) {
  MkEntityEntry* entry = entities ? entities->EntryContaining(entities->GetPosition()) : nullptr;
  // An entity without a file takes the directory of the nearest one around it that has one; the
  // result is empty when none does.
  for (; entry; entry = entry->ParentEntry()) {
    auto* reference = vcast<MkFileRef>(entry->GetEntity());
    MkMultiFile* file = reference ? reference->GetFile() : nullptr;
    if (file && !file->GetFileSpec().empty()) return vpath::DirectoryPart(file->GetFileSpec());
  }
  return {};
}

void MkExternalFileFinder::Expand(MkFileRef* reference, MkEntityListMgr* lists, MkEntityMgr* entities,
                                  const char* abortText) {
  const std::string beside = ReferringDirectory(entities);
  auto expand = [&] { reference->MakeEntityTextFile(lists, beside); };
  const vframeResult first = vframe(expand);
  if (first) return;
  // A cancelled chooser is the user's doing, told as such; a file that did not read is not.
  MkShowResourceMessage(MkResourceLists::kParseTexts, first.abandoned ? kCancelledEntry : kRetryEntry);
  const vframeResult second = vframe(expand);
  if (second) return;
  // Cancelling the first try only picks the message; cancelling the second is noted as the user's
  // stop, before the raise leaves this method.
  if (second.abandoned)
    if (auto* parse = entities ? vcast<MkParseMgr>(entities->GetOwner()) : nullptr) parse->NoteStoppedByUser();
  MkShowResourceMessage(kAbortList, kAbortEntry);
  vraise(abortText);
}

void MkExternalFileFinder::ReportUnreadable(MkParseMgr* parse, std::int32_t position, const std::string& entityName) {
  auto* errors = parse ? vcast<MkErrorMgr>(parse->FindParseControl(MkParseControl::kErrorMgr)) : nullptr;
  if (!errors) return;
  auto error = MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kLocated, MkPrologError::kEntityFileUnreadable,
                                 position, std::vector<std::string>{entityName}, parse);
  // The record passes to the error manager, which fails the parse inside this call because the
  // record is fatal and may delete itself, so `errors` must not be used afterwards.
  errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
}
