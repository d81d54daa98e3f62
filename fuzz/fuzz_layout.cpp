// Arbitrary bytes as the resource file, whose layouts and menus the GUI kit builds as a window
// does at start-up: every named resource (at the top and in "Dialogs") is loaded as a window,
// opened, painted and closed, and loaded as a menu bar; every cursor is made. Headless, on the
// offscreen platform. No crash, hang or leak; no exception escapes a load; no window is bigger
// than the display.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "kit/core/vresource.h"
#include "kit/core/vresourceReport.h"
#include "kit/gui/qt/vscreenBounds.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vcursor.h"
#include "kit/gui/vdialog.h"
#include "kit/gui/vmenubar.h"

namespace {

std::string g_path;                 // the file each input is written to
constexpr int kMostResources = 12;  // per input, so one input stays quick

// The names of the resources an application could open by name.
std::vector<std::string> Names(const vresource& root) {
  std::vector<std::string> names;
  for (const vresource& dictionary : {root.Find("Dialogs"), root}) {
    if (!dictionary.IsDictionary()) continue;
    for (auto it = dictionary.Json()->begin(); it != dictionary.Json()->end(); ++it) {
      if (names.size() >= kMostResources) return names;
      if (it->is_object()) names.push_back(it.key());
    }
  }
  return names;
}

void OpenWindow(const std::string& name) {
  auto* window = new vdialog();
  window->Init();
  window->LoadNamed(name);  // raising here is a fault: let it escape
  window->Open();
  window->RedrawNow();
  vsize size = window->GetSize();
  vsize display = vscreenBounds::Extent();
  if (size.width > display.width || size.height > display.height) {
    std::fprintf(stderr, "the window \"%s\" is %d x %d, the display %d x %d\n", name.c_str(), size.width,
                 size.height, display.width, display.height);
    std::abort();
  }
  window->SetSize({display.width / 2, display.height / 3});
  window->Close();
  delete window;
}

void LoadMenuBar(const vresource& node) {
  vresourceReport::Gathering gathering;
  std::unique_ptr<vmenubar> bar(new vmenubar());
  bar->Init();
  bar->Load(node);
}

void MakeCursors(const vresource& cursors) {
  if (!cursors.IsDictionary()) return;
  int budget = kMostResources;
  for (auto it = cursors.Json()->begin(); it != cursors.Json()->end() && budget-- > 0; ++it) {
    vcursor cursor;
    cursor.Init();
    cursor.Load(cursors.Find(it.key()));
  }
}

}  // namespace

// fontconfig, through Qt's font lookup, keeps a few blocks of its configuration to the end of the
// process: third-party, as tests/lsan.supp says.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("QT_LOGGING_RULES", "*=false", 1);  // the offscreen platform's notes at every window
  fuzzsupport::InstallSilentInteraction();
  vapplication::StartHeadless(*argc, *argv);
  fuzzsupport::InstallSilentInteraction();  // in place of the screen's, which the start installs
  g_path = fuzzsupport::TempFile("layout");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::WriteInput(g_path, data, size);

  vresource root = vresource::Load(g_path);
  vresource::SetCurrent(root);
  for (const std::string& name : Names(root)) {
    OpenWindow(name);
    LoadMenuBar(vdialog::FindLayout(name));
  }
  MakeCursors(root.Find("varekCursors"));
  vapplication::Current()->ProcessEvents();  // what the windows left to delete later
  vresource::SetCurrent(vresource());
  return 0;
}
