// The program's entry: the kit application and the resource file, then the
// editor's run. With VAREK_SCREENSHOT=file.png it saves the main window as
// a picture once the loop first goes idle (or the first message box before
// that, drawn over the window), then closes the window by its close box,
// which ends the program as Quit does.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/MkApplWindow.h"
#include "app/MkMain.h"
#include "app/MkVAREKApp.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vresource.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vscreenshot.h"
#include "kit/gui/vsimulate.h"
#include "views/MkStyleMgr.h"

namespace {

constexpr const char* kScreenshotVariable = "VAREK_SCREENSHOT";
// Apart from 1, which the run answers when an error stopped it.
constexpr int kNoDisplayStatus = 2;

void TellNoDisplay() {
  std::fprintf(stderr,
               "VAREK: there is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set,\n"
               "and QT_QPA_PLATFORM names no platform. Start VAREK from a desktop session, or, for a\n"
               "picture of its main window without a display:\n"
               "  QT_QPA_PLATFORM=offscreen %s=file.png varek [file ...]\n",
               kScreenshotVariable);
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

  // Installed before the resource file is read and the application starts: a message of the
  // start (a damaged resource file too) or of the command line is drawn and answered instead of
  // waiting for a user.
  std::unique_ptr<vscreenshot> picture;
  std::function<void(MkVAREKApp&)> beforeLoop;
  const char* screenshot = std::getenv(kScreenshotVariable);
  if (screenshot && *screenshot) {
    picture = std::make_unique<vscreenshot>(screenshot);
    picture->SetWindow([]() -> vdialog* {
      MkVAREKApp* application = MkVAREKApp::Instance();
      return application ? application->GetMainWindow() : nullptr;
    });
    beforeLoop = [&picture](MkVAREKApp& application) {
      application.GetKitApplication()->WhenIdle([&application, &picture] {
        picture->Take();
        // A picture run changes nothing, but a markup file reads as changed until it is saved
        // in the own format, unless markup is saved as markup: with that preference on while
        // the run closes, no save is asked for. The user's preference is put back before the
        // style list is written at the end.
        MkStyleMgr* styles = MkStyleMgr::Instance();
        const std::int16_t options = styles ? styles->GetOptions() : 0;
        if (styles) styles->SetOptions(static_cast<std::int16_t>(options | MkStyleQueries::kOptionSaveAsMarkup));
        if (MkApplWindow* window = application.GetMainWindow()) vsimulate::CloseBox(*window);
        if (styles && styles == MkStyleMgr::Instance()) styles->SetOptions(options);
      });
    };
  }
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  int status = MkRunProgram(argc, argv, beforeLoop);
  if (picture && (!picture->IsTaken() || picture->HasFailed())) {
    std::fprintf(stderr, "VAREK: the picture could not be written to %s.\n", picture->GetPath().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
