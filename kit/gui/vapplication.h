// The application object: the Qt application, the event loop that delivers
// posted events, the title and icon, the application's command space, the
// beep and the clipboard's owner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/core/vcommandReceiver.h"
#include "kit/core/vinstance.h"
#include "kit/core/vrect.h"

class vcommandSpace;
class vdialog;
class vimage;
class vinteraction;

// One per process, made by Start and kept until the process ends. Start
// installs the real interaction service (message boxes, choosers, progress,
// print dialogs) and has the posted-event queue drained from the loop.
class vapplication : public vinstance, public vcommandReceiver {
  VK_DECLARE_CLASS(vapplication)
 public:
  // Makes the application on the first call (argc and argv must outlive
  // it, as Qt's do) and answers it on every call.
  static vapplication* Start(int& argc, char** argv);
  // The same for GUI test programs: the offscreen platform is chosen before
  // the Qt application exists, so the tests need no display.
  static vapplication* StartHeadless(int& argc, char** argv);
  // The application, or null before Start.
  static vapplication* Current();
  // The screen's interaction service Start installed; null before Start.
  // A program that puts its own service over it asks which one it covers.
  static vinteraction* ScreenInteraction();
  // False when Start could open no screen: on a desktop of X or Wayland with
  // neither display named (DISPLAY, WAYLAND_DISPLAY) and no platform chosen
  // (QT_QPA_PLATFORM), where Qt would end the process inside Start.
  static bool CanOpenDisplay();

  // Runs the loop until Stop. Windows closing never end it: only the program does.
  void Run();
  // Ends Run at the next turn of the loop; before Run, Run returns at once.
  void Stop();
  bool IsRunning() const { return m_running; }
  // Handles the events waiting now (posted ones included), for tests and
  // for repainting while a long operation holds the thread.
  void ProcessEvents();
  // Runs the callable once the loop has handled what is waiting now.
  void WhenIdle(std::function<void()> action);

  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title);
  // The icon of the application's windows; the application keeps a copy.
  void SetIcon(const vimage& icon);

  // The last place commands are looked for; made on first use.
  vcommandSpace& GetCommandSpace();
  // Replaces it; the application owns the new one.
  void SetCommandSpace(std::unique_ptr<vcommandSpace> space);

  // The window the user works in now: the active window, or the active
  // document window inside it; null when none is active.
  vdialog* GetActiveWindow() const;
  // The display's rectangle, for placing windows.
  vrect GetDisplayRect() const;

  void Beep();

  void Destroy() override;

 private:
  vapplication() = default;
  friend struct vapplicationAccess;
  std::string m_title = "VAREK";
  std::unique_ptr<vcommandSpace> m_space;
  bool m_running = false;
  bool m_stopRequested = false;
};
