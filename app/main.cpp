// The program's entry. Until the application shell exists it opens the main
// window through the kit and ends when that window is closed; the menus do
// nothing yet. With VAREK_SCREENSHOT=file.png it saves the main window as a
// picture once the loop first goes idle, then closes it as the close box would.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/core/vimage.h"
#include "kit/core/vresource.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vimageFile.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vsimulate.h"

namespace {

// Closing the main window ends the program.
class MainWindow : public vdialog {
 public:
  void Close() override {
    vdialog::Close();
    vapplication::Current()->Stop();
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("VAREK %s\n", VAREK_VERSION);
      return 0;
    }
  }
  vapplication* application = vapplication::Start(argc, argv);
  vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
  vresource tree = vresource::Current();
  std::string title = tree.Find("VAREKNameXML").GetString().value_or("VAREK");
  application->SetTitle(title);
  if (auto icon = tree.Find("IconXML").GetString()) {
    vimage picture;
    picture.Init();
    if (vimageFile::Load(vimageFile::ResourcePath(*icon), picture)) application->SetIcon(picture);
  }

  MainWindow window;
  window.Init();
  if (!window.LoadNamed("Main DialogXML")) {
    std::fprintf(stderr, "VAREK: the resource file %s holds no \"Main DialogXML\".\n",
                 vresource::ProgramFile().c_str());
    return 1;
  }
  // The document windows will live in a main view in the place of "Scroller".
  if (vdialogItem* scroller = window.FindItem("Scroller")) {
    auto* view = new vmainview();
    view->Init();
    window.ReplaceItem(scroller, view);
  }
  window.SetTitle(title);
  window.Open();

  int status = 0;
  if (const char* screenshot = std::getenv("VAREK_SCREENSHOT")) {
    std::string path = screenshot;
    application->WhenIdle([&window, &status, path] {
      if (!window.SavePng(path)) {
        std::fprintf(stderr, "VAREK: the picture could not be written to %s.\n", path.c_str());
        status = 1;
      }
      vsimulate::CloseBox(window);
    });
  }
  application->Run();
  return status;
}
