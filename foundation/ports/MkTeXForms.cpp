/*
 * Answers for the TeX output when no implementation is installed, and holds the one pointer that
 * decides who answers. Installed gives the installed object or else a plain MkTeXForms, whose
 * methods answer null texts, false, kNoWrapper and an empty preamble. The pointer is looked at on
 * each call, so a reference kept across Install or Remove still names the earlier object.
 */
#include "foundation/ports/MkTeXForms.h"

namespace {
// Null from constant initialisation, so Installed works even during the start-up of other static
// objects.
MkTeXForms* g_installedTeXForms = nullptr;
}  // namespace

MkHandle* MkTeXForms::TeXForm(std::string_view) {
  return nullptr;
}

const std::string* MkTeXForms::ChildSuffix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::ChildPrefix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::MathDelimiter(std::string_view, std::int32_t) {
  return nullptr;
}
bool MkTeXForms::IsContextElement(std::string_view) {
  return false;
}
bool MkTeXForms::IsMathElement(std::string_view) {
  return false;
}
bool MkTeXForms::IsTriggerElement(std::string_view) {
  return false;
}
bool MkTeXForms::IsSkippedChild(std::string_view, std::int32_t) {
  return false;
}
// Answers kNoWrapper, not 0, because that is the value the interface reserves for a child without
// a wrapper.
std::int32_t MkTeXForms::LeadWrapNumber(std::string_view, std::int32_t) {
  return kNoWrapper;
}
std::int32_t MkTeXForms::SiblingWrapNumber(std::string_view, std::int32_t) {
  return kNoWrapper;
}
std::int32_t MkTeXForms::TailWrapNumber(std::string_view, std::int32_t) {
  return kNoWrapper;
}
const std::string* MkTeXForms::LeadWrapOpen(std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::LeadWrapClose(std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::SiblingWrapOpen(std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::SiblingWrapClose(std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::TailWrapOpen(std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::TailWrapClose(std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::LeadPrefix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::LeadSuffix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::SiblingPrefix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::SiblingSuffix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::TailPrefix(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::TailSuffix(std::string_view, std::int32_t) {
  return nullptr;
}
std::string MkTeXForms::Preamble() {
  return {};
}
const std::string* MkTeXForms::StartText(std::string_view, std::int32_t) {
  return nullptr;
}
const std::string* MkTeXForms::EndText(std::string_view, std::int32_t) {
  return nullptr;
}

MkTeXForms& MkTeXForms::Installed() {
  // Built on the first call and kept until the program ends.
  static MkTeXForms fallback;
  return g_installedTeXForms ? *g_installedTeXForms : fallback;
}

void MkTeXForms::Install(MkTeXForms* forms) {
  // Nothing remembers the earlier object: after Install(A), Install(B) and Remove(B) the default
  // answers, not A.
  g_installedTeXForms = forms;
}

void MkTeXForms::Remove(MkTeXForms* forms) {
  // The comparison lets a replaced object leave late without taking out its successor.
  if (g_installedTeXForms == forms) g_installedTeXForms = nullptr;
}
