// The program's entry: the kit application and the resource file, then the
// editor's run. With VAREK_SCREENSHOT=file.png it saves the main window as
// a picture once the loop first goes idle, then closes it by its close box,
// which ends the program as Quit does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMain.h"
#include "app/MkVAREKApp.h"
#include "kit/core/vresource.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vsimulate.h"

namespace {

// Apart from 1, which the run answers when an error stopped it.
constexpr int kNoDisplayStatus = 2;

void TellNoDisplay() {
  std::fprintf(stderr,
               "VAREK: there is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set,\n"
               "and QT_QPA_PLATFORM names no platform. Start VAREK from a desktop session, or, for a\n"
               "picture of its main window without a display:\n"
               "  QT_QPA_PLATFORM=offscreen VAREK_SCREENSHOT=file.png varek [file ...]\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (MkAsksForVersion(argc, argv)) {
    std::printf("VAREK %s\n", VAREK_VERSION);
    return 0;
  }
  if (!vapplication::CanOpenDisplay()) {
    TellNoDisplay();
    return kNoDisplayStatus;
  }
  vapplication::Start(argc, argv);
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));

  int pictureStatus = 0;
  std::function<void(MkVAREKApp&)> beforeLoop;
  if (const char* screenshot = std::getenv("VAREK_SCREENSHOT")) {
    std::string path = screenshot;
    beforeLoop = [path, &pictureStatus](MkVAREKApp& application) {
      application.GetKitApplication()->WhenIdle([&application, &pictureStatus, path] {
        MkApplWindow* window = application.GetMainWindow();
        if (!window || !window->SavePng(path)) {
          std::fprintf(stderr, "VAREK: the picture could not be written to %s.\n", path.c_str());
          pictureStatus = 1;
        }
        if (window) vsimulate::CloseBox(*window);
      });
    };
  }
  int status = MkRunProgram(argc, argv, beforeLoop);
  return status != 0 ? status : pictureStatus;
}
