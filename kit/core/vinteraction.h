// Every question or notice the model code can put to the user goes through
// this interface: the GUI installs the real one at start-up, tests install a
// scripted one, and without either a console fallback answers "no".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct vchooserRequest {
  bool save = false;         // a save chooser, else an open chooser
  std::string title;
  std::string defaultName;   // the file name offered
  std::string directory;     // where the chooser starts; empty for the current directory
};

// The font chooser: the font offered and the chosen one as the kit's font
// specification texts ("family:helvetica-size:12").
struct vfontRequest {
  std::string title;
  std::string font;
};

// Pages to print, counted from 0; last -1 means up to the end.
struct vpageRange {
  int first = 0;
  int last = -1;
  friend bool operator==(const vpageRange&, const vpageRange&) = default;
};

// The GUI shows the print dialog of the print object that asks, so the
// request carries the dialog to run; the scripted form answers without it.
struct vprintRequest {
  std::string title;
  vpageRange range;                               // offered
  std::function<std::optional<vpageRange>()> run;  // the real dialog
};

// The paper a print object prints on, and the margins its caller keeps.
struct vpageSetup {
  std::string paper = "A4";  // a standard paper name: "A4", "Letter", "Legal", "A3", "A5"
  bool landscape = false;
  // In millimetres: top, left, bottom, right. The dialog shows and edits
  // them; the print object prints on the whole printable area and leaves
  // placing the content inside them to its caller.
  std::array<double, 4> margins{};
  friend bool operator==(const vpageSetup&, const vpageSetup&) = default;
};

struct vpageSetupRequest {
  std::string title;
  vpageSetup setup;                                // offered
  std::function<std::optional<vpageSetup>()> run;  // the real dialog
};

// A modal dialog built from a layout of the resource file. Values are the
// texts of the dialog's named items (a toggle "On" or "Off", a radio group
// the name of its selected entry, a list or popdown its selected row from 1).
struct vdialogAnswer {
  std::string button;  // the name of the button that ended it; "" when closed
  std::map<std::string, std::string> values;  // items to change, by name
};

struct vdialogRequest {
  std::string layout;  // the layout's resource name
  std::string title;
  std::map<std::string, std::string> values;  // the values shown
  std::function<vdialogAnswer()> run;         // the real dialog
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

  // The dialogs below cancel unless an interaction answers them: the
  // chosen font, the pages to print, the new paper, the dialog's answer.
  // A chooser whose owner refuses the choice (a file that does not exist)
  // asks again, as a chooser that stays open would.
  virtual std::optional<std::string> ChooseFont(const vfontRequest& request);
  virtual std::optional<vpageRange> ChoosePrint(const vprintRequest& request);
  virtual std::optional<vpageSetup> PageSetup(const vpageSetupRequest& request);
  virtual vdialogAnswer RunDialog(const vdialogRequest& request);
};

// The installed interaction, or the console fallback when none is.
vinteraction& vinteract();
// The console fallback itself, for an interaction that also writes what it
// is asked to standard error.
vinteraction& vinteractConsole();
// Installs `interaction` (not owned); null restores the console fallback.
// Answers the one installed before.
vinteraction* vinteractInstall(vinteraction* interaction);
