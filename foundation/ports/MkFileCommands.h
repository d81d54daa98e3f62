// The command numbers the file classes act on: the save, output and chooser codes a save or a
// generation is asked with, the codes that detach a document from its file, the messages the
// file manager takes, and the file-type codes that select a file kind. The generators' own codes
// are in MkOutputCodes.h.
#pragma once

#include <cstdint>

namespace MkFileCmd {
// Save every file of a document, and its variant that chooses a file.
inline constexpr std::int32_t kSaveAll = 3000;
inline constexpr std::int32_t kSaveAllChosen = 3022;
inline constexpr std::int32_t kSave = 3001;
inline constexpr std::int32_t kSaveAs = -1005;
inline constexpr std::int32_t kSaveOnClose = 3115;
// The first save of a markup file in the internal format.
inline constexpr std::int32_t kSaveInternal = 3021;
// The DTD templates: DTD only, with the entities, with the content.
inline constexpr std::int32_t kTemplateDTD = 3010;
inline constexpr std::int32_t kTemplateDTDEntities = 3011;
inline constexpr std::int32_t kTemplateDTDContent = 3012;
inline constexpr std::int32_t kOutputCSS = 3150;
inline constexpr std::int32_t kOutputStyleFile = 3151;
// Choosers of a file to open: an application, a referenced file.
inline constexpr std::int32_t kChooseApplication = 3015;
inline constexpr std::int32_t kChooseReferenced = 3056;
// Detaching a document from its file without a save.
inline constexpr std::int32_t kDetachNoSave = 3105;
inline constexpr std::int32_t kDetachNoSaveAlt = 3107;

// To the file manager: a read is complete; the save flags are set back after a template.
inline constexpr std::int32_t kReadComplete = 1509;
inline constexpr std::int32_t kReadFailed = 1505;
inline constexpr std::int32_t kResetSaveFlags = 3106;
// A generation waits for its reads (with the command and the file reference).
inline constexpr std::int32_t kGenerationPending = 3102;
// To the edit manager: the views of external references register their reads.
inline constexpr std::int32_t kRegisterReads = 3111;
// To a file write manager: the starting request is done.
inline constexpr std::int32_t kWriteRequestDone = 3113;
}  // namespace MkFileCmd

// The file-type codes the application gives a file by its extension; each selects a kind.
namespace MkFileTypeCode {
inline constexpr std::int32_t kXMLText = 10000;
inline constexpr std::int32_t kXMLTextAlt = 10010;
inline constexpr std::int32_t kSGMLText = 10011;
inline constexpr std::int32_t kEditorFile = 10001;
inline constexpr std::int32_t kTemplate = 10003;
inline constexpr std::int32_t kTemplateAlt = 3050;
inline constexpr std::int32_t kUnsupported = 10005;
inline constexpr std::int32_t kDummyParser = 10006;
inline constexpr std::int32_t kGIF = 10007;
inline constexpr std::int32_t kCatalog = 10004;  // the public-identifier catalog
}  // namespace MkFileTypeCode
