/*
 * Gives default answers for the shell around the editor: generated names, the HTML wrapped around
 * output, file objects chosen by extension, and mapping hooks that answer null. Installed returns
 * the object last given to Install, or a static fallback when none is registered, so its callers
 * always get an object. The registration is a plain pointer without ownership, so an installed
 * object has to be passed to Remove before it is deleted.
 */
#include "foundation/ports/MkShellQueries.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkVersion.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/ports/MkFileCommands.h"
#include "foundation/ports/MkUnitKinds.h"
#include "kit/core/vpath.h"
#include "syntax/MkOutputEscapes.h"

namespace {
MkShellQueries* g_installedShellQueries = nullptr;
}  // namespace

std::string MkShellQueries::NewUniqueId() {
  // Eight hex digits and the closing zero byte fill the nine bytes exactly; a value of 0xa0000001
  // gives "a0000001".
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(m_nextId));
  // Past the largest value it starts again where it began: from 0 the digits would begin an
  // identifier with a digit, which is no name.
  if (++m_nextId == 0) m_nextId = kFirstUniqueId;
  return digits;
}

std::int16_t MkShellQueries::ConfigMode() {
  return kDefaultMode;
}

bool MkShellQueries::IsConfigName(std::string_view) {
  return false;
}

MkHandle* MkShellQueries::MapHTMLAttribute(MkElement*, const MkHandle*) {
  return nullptr;
}

MkHandle* MkShellQueries::HTMLTagForNode(MkEddData*, MkEddInfo*) {
  return nullptr;
}

MkHandle* MkShellQueries::MapElementName(MkEddData*, MkEddInfo*) {
  return nullptr;
}

MkHandle* MkShellQueries::MapElementValue(MkElement*, const MkHandle*) {
  return nullptr;
}

MkHandle* MkShellQueries::MapText(const MkHandle*, MkEddInfo*) {
  return nullptr;
}

MkHandle* MkShellQueries::HTMLHeader(std::int16_t, MkEddInfo* model, const MkHandle* title) {
  // The same test as in HTMLFooter, so header and footer are made together or not at all. Without
  // a model the wrapper is still made.
  if (model && model->IsHTMLDoctype()) return nullptr;
  auto* header = new MkHandle("<HTML><HEAD><TITLE>");
  if (title) header->AppendHandle(title);
  header->AppendText(std::string_view("</TITLE></HEAD><BODY>"));
  return header;
}

MkHandle* MkShellQueries::HTMLFooter(std::int16_t, MkEddInfo* model) {
  if (model && model->IsHTMLDoctype()) return nullptr;
  return new MkHandle("</BODY></HTML>");
}

MkHandle* MkShellQueries::HTMLDoctypeLine() {
  return new MkHandle("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\" >");
}

void MkShellQueries::SetCommandTarget(MkVControl*) {}

MkVControl* MkShellQueries::OpenByName(const std::string&) {
  return nullptr;
}

MkMultiFile* MkShellQueries::NewFileForName(std::int32_t, const std::string& path) {
  const std::string name(vpath::LastPart(path));
  // The extension starts at the first dot of the last path part and is lowered before the
  // comparison: "Notes.VKO" gives ".vko". Without a dot it is empty, which ends in null.
  const std::size_t dot = name.find('.');
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  // tolower is undefined for negative values, which a plain char above 127 can have; hence the
  // step through unsigned char.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".vko" && extension != ".vkd") return nullptr;
  auto file = MkMake<MkEditorFile>();
  file->SetFileSpec(path);
  return file.release();
}

MkMultiFile* MkShellQueries::FindOpenFile(MkMultiFile*) {
  return nullptr;
}

MkOwner<MkMultiFile> MkShellQueries::NewLogFile(std::int32_t code, std::string_view) {
  if (code != MkFileTypeCode::kXMLText) return nullptr;
  return MkMake<MkMultiFile>();
}

namespace {
bool IsPictureKind(std::int16_t unitKind) {
  return unitKind == MkUnitKind::kPicture;
}

// The file's name as an attribute value of the link.
std::string LinkTarget(MkFileRef* ref) {
  MkMultiFile* file = ref ? ref->GetFile() : nullptr;
  std::string escaped;
  for (char c : MkOutputEscapes::HTMLText(file ? file->GetFileNamePart() : std::string())) {
    // The target stands between double quotes, so a quote inside the name would end the attribute
    // value early.
    if (c == '"')
      escaped += "&quot;";
    else
      escaped += c;
  }
  return escaped;
}
}  // namespace

MkHandle* MkShellQueries::HTMLLinkOpen(MkFileRef* ref, MkManager*, std::int16_t unitKind, std::int32_t) {
  const std::string target = LinkTarget(ref);
  return new MkHandle(IsPictureKind(unitKind) ? "<IMG SRC=\"" + target + "\">"
                                              : "<A HREF=\"" + target + "\">");
}

MkHandle* MkShellQueries::HTMLLinkClose(MkFileRef*, MkManager*, std::int16_t unitKind, std::int32_t) {
  // A picture tag has no end tag, so its close is empty text. The unit kind must be the one given
  // to HTMLLinkOpen, or the tags do not pair.
  return new MkHandle(IsPictureKind(unitKind) ? "" : "</A>");
}

std::string MkShellQueries::NewUntitledName() {
  return "UnTitled" + std::to_string(m_nextUntitled++);
}

MkVersion* MkShellQueries::ApplicationVersion() {
  static MkVersion current(kMkCurrentVersion);
  return &current;
}

MkShellQueries& MkShellQueries::Installed() {
  static MkShellQueries fallback;
  return g_installedShellQueries ? *g_installedShellQueries : fallback;
}

void MkShellQueries::Install(MkShellQueries* queries) {
  g_installedShellQueries = queries;
}

void MkShellQueries::Remove(MkShellQueries* queries) {
  // Only the object still installed is taken out: a late Remove of an earlier one leaves its
  // successor in place.
  if (g_installedShellQueries == queries) g_installedShellQueries = nullptr;
}
