/*
 * Supplies the model's answers when no application shell is installed, and keeps track of the one
 * that is. Callers go through Installed, which picks the installed object or a fallback made on
 * first use. The map queries answer null, while identifiers and untitled names come from counters
 * in each object.
 */
#include "foundation/MkShellQueries.h"

#include <cstdio>

#include "dtd/MkEddInfo.h"
#include "foundation/MkHandle.h"
#include "foundation/MkVersion.h"

namespace {
MkShellQueries* g_installed = nullptr;
}  // namespace

std::string MkShellQueries::NewUniqueId() {
  // Eight digits and the terminating zero.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(m_nextId));
  ++m_nextId;  // unsigned: wraps past the largest value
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

// A model that is itself HTML gets no wrapper, as its document brings its own; a null model does
// get one. HTMLFooter applies the same test, so the two stay paired.
MkHandle* MkShellQueries::HTMLHeader(std::int16_t, MkEddInfo* model, const MkHandle* title) {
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

std::string MkShellQueries::NewUntitledName() {
  return "UnTitled" + std::to_string(m_nextUntitled++);
}

MkVersion* MkShellQueries::ApplicationVersion() {
  static MkVersion current(kMkCurrentVersion);
  return &current;
}

// The fallback lives until the program ends, so its counters go on where they stopped when an
// installed object is removed.
MkShellQueries& MkShellQueries::Installed() {
  static MkShellQueries fallback;
  return g_installed ? *g_installed : fallback;
}

void MkShellQueries::Install(MkShellQueries* queries) {
  g_installed = queries;
}

// The comparison keeps a late removal from dropping a newer installation.
void MkShellQueries::Remove(MkShellQueries* queries) {
  if (g_installed == queries) g_installed = nullptr;
}
