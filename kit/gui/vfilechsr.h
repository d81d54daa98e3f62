// The file chooser: an open or a save chooser run through the interaction
// service, with a hook that may refuse the chosen path.
#pragma once

#include <string>

#include "kit/core/vinstance.h"

class vfilechsr : public vinstance {
  VK_DECLARE_CLASS(vfilechsr)
 public:
  enum class Mode { kOpen, kSave };

  vfilechsr() = default;

  Mode GetMode() const { return m_mode; }
  void SetMode(Mode mode) { m_mode = mode; }
  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title) { m_title = std::move(title); }
  // The file name offered.
  void SetDefaultName(std::string name) { m_name = std::move(name); }
  // Where the chooser starts; empty (the default) for the current directory.
  void SetDirectory(std::string directory) { m_directory = std::move(directory); }

  // Shows the chooser until the user picks a path that Accept takes (true)
  // or cancels (false). A refused path brings the chooser back, as a
  // chooser that stays open would.
  bool Run();
  // The accepted path; empty before one was.
  const std::string& GetChosen() const { return m_chosen; }

  // Asked with each path picked; the base takes every one.
  virtual bool Accept(const std::string& path);

 private:
  Mode m_mode = Mode::kOpen;
  std::string m_title;
  std::string m_name;
  std::string m_directory;
  std::string m_chosen;
};
