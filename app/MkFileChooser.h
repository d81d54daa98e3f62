// The editor's file chooser: opens refuse a file that does not exist
// ("Cannot open File.") and stay open for another choice; an accepted file's
// folder becomes the current directory, for opens and saves alike.
#pragma once

#include <cstdint>
#include <string>

#include "kit/gui/vfilechsr.h"

class MkFileChooser : public vfilechsr {
  VK_DECLARE_CLASS(MkFileChooser)
 public:
  static constexpr std::int32_t kAccepted = 43;
  static constexpr std::int32_t kCancelled = 44;
  static constexpr const char* kCannotOpen = "Cannot open File.";

  MkFileChooser() = default;
  // Starts in the current directory with nothing chosen.
  void Init() override;

  // The kit's accept hook: AcceptOpen for an open chooser, else AcceptSave.
  bool Accept(const std::string& path) override;
  virtual bool AcceptOpen(const std::string& path);
  virtual bool AcceptSave(const std::string& path);

  // The accepted file; empty before one was.
  const std::string& GetChosenFile() const { return m_chosen; }
  // 43 when a file was accepted, 44 otherwise (cancelled).
  std::int32_t GetResultCode() const { return m_accepted ? kAccepted : kCancelled; }

 private:
  // Takes the path and makes its folder current; false (refused) when the
  // folder cannot be entered.
  bool Take(const std::string& path);

  std::string m_chosen;
  std::int32_t m_accepted = 0;
};
