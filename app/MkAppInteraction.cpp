/*
 * Stands in front of another interaction service and hands it notices, questions and choosers
 * unchanged, keeping the three progress calls for itself. ProgressBegin makes the window and fixes
 * the maximum, ProgressStep measures values against that maximum, and ProgressEnd closes and frees
 * the window. A null m_progress means no read is going on, so a step or an end without a begin
 * does nothing.
 */
#include "app/MkAppInteraction.h"

#include <algorithm>

#include "app/MkProgressDialog.h"
#include "foundation/base/MkHandle.h"

MkAppInteraction::MkAppInteraction(vinteraction* covered) : m_covered(covered) {}

MkAppInteraction::~MkAppInteraction() = default;

MkAppInteraction& MkAppInteraction::OverScreen(vinteraction* screen) {
  static MkAppInteraction service(screen);
  // The static is constructed on the first call only, so a later call with another screen needs
  // this assignment to take effect.
  service.m_covered = screen;
  return service;
}

void MkAppInteraction::Message(const std::string& title, const std::string& text) {
  m_covered->Message(title, text);
}

bool MkAppInteraction::AskYesNo(const std::string& title, const std::string& text) {
  return m_covered->AskYesNo(title, text);
}

bool MkAppInteraction::AskOkCancel(const std::string& title, const std::string& text) {
  return m_covered->AskOkCancel(title, text);
}

std::optional<std::string> MkAppInteraction::ChooseFile(const vchooserRequest& request) {
  return m_covered->ChooseFile(request);
}

void MkAppInteraction::ProgressBegin(const std::string& title, const std::string& text, long maximum) {
  m_progress.reset();
  // At least 1, because ProgressStep divides by it and std::clamp needs an upper bound not below
  // 0.
  m_maximum = std::max(1L, maximum);
  m_progress = MkMake<MkProgressDialog>();
  m_progress->Setup(nullptr, nullptr);
  MkHandle shown(title.empty() ? kDefaultTitle : title.c_str());
  m_progress->SetTitle(&shown);
  m_progress->SetMessage(text.empty() ? kDefaultMessage : text);
  m_progress->SetCount(1);
  m_progress->Show();
  m_progress->Refresh(true, true);
}

void MkAppInteraction::ProgressStep(long value) {
  if (!m_progress) return;
  // With a maximum of 200, value 13 gives 6 percent, which is not above the starting 1 plus 5, so
  // the count stays; value 14 gives 7 and is shown.
  const long percent = std::clamp(value, 0L, m_maximum) * 100 / m_maximum;
  if (percent > m_progress->GetCount() + kStep) m_progress->SetCount(static_cast<std::int32_t>(percent));
}

void MkAppInteraction::ProgressEnd() {
  if (!m_progress) return;
  m_progress->Close();
  m_progress.reset();
}

void MkAppInteraction::Beep() { m_covered->Beep(); }

std::optional<std::string> MkAppInteraction::ChooseFont(const vfontRequest& request) {
  return m_covered->ChooseFont(request);
}

std::optional<vpageRange> MkAppInteraction::ChoosePrint(const vprintRequest& request) {
  return m_covered->ChoosePrint(request);
}

std::optional<vpageSetup> MkAppInteraction::PageSetup(const vpageSetupRequest& request) {
  return m_covered->PageSetup(request);
}

vdialogAnswer MkAppInteraction::RunDialog(const vdialogRequest& request) {
  return m_covered->RunDialog(request);
}
