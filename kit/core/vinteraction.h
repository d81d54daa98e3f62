// Every question or notice the model code can put to the user goes through
// this interface: the GUI installs the real one at start-up, tests install a
// scripted one, and without either a console fallback answers "no".
#pragma once

#include <optional>
#include <string>

struct vchooserRequest {
  bool save = false;         // a save chooser, else an open chooser
  std::string title;
  std::string defaultName;   // the file name offered
  std::string directory;     // where the chooser starts; empty for the current directory
};

// Every notice and question is modal and centred on the display.
class vinteraction {
 public:
  virtual ~vinteraction() = default;

  // A notice with an OK button, titled `title`.
  virtual void Message(const std::string& title, const std::string& text) = 0;
  // True for Yes; a question closed without a button answers false.
  virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
  // True for OK; closed without a button, false.
  virtual bool AskOkCancel(const std::string& title, const std::string& text) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const vchooserRequest& request) = 0;
  // A progress dialog: begin, steps up to `maximum`, end.
  virtual void ProgressBegin(const std::string& title, const std::string& text, long maximum) = 0;
  virtual void ProgressStep(long value) = 0;
  virtual void ProgressEnd() = 0;
  virtual void Beep() = 0;
};

// The installed interaction, or the console fallback when none is.
vinteraction& vinteract();
// Installs `interaction` (not owned); null restores the console fallback.
// Answers the one installed before.
vinteraction* vinteractInstall(vinteraction* interaction);
