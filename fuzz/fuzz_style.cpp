// Arbitrary bytes as the style list a manager reads at start: no crash, hang or leak. What the
// manager then writes must read back to the same user styles and write the same bytes again;
// a style left out as one that would not read back is told, and only then may the styles
// differ. Headless, on the offscreen platform (fonts and colours are the GUI kit's).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"
#include "fuzz/FuzzSupport.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vfs.h"
#include "kit/gui/vapplication.h"
#include "kit/gui/vfont.h"
#include "views/MkPGTMgr.h"
#include "views/MkStyleFile.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleTable.h"
#include "views/MkStyleText.h"

namespace {

std::string g_input;    // each input is written here and read as the style list
std::string g_written;  // what the manager writes
std::string g_folder;   // the current folder, which a record 9000 may change

// A style left out on writing is told.
fuzzsupport::CountingInteraction g_interaction;

// The user's styles, one line each, as far as the style file stores them.
std::string UserStyles(MkStyleMgr& styles) {
  std::string out;
  MkIList* texts = styles.TextStyles();
  for (std::int32_t p = 1; texts && p <= texts->Count(); ++p) {
    auto* t = static_cast<MkStyleText*>(texts->ObjectAt(p));
    if (!t || t->GetId() < 2000) continue;
    out += "T " + t->NameText() + " " + std::to_string(t->GetId()) + " " +
           (t->GetFont() ? t->GetFont()->GetSpec() : std::string("-")) + " " +
           std::to_string(t->GetJustification()) + std::to_string(t->GetBold()) + std::to_string(t->GetItalic()) +
           std::to_string(t->GetUnderline()) + " " + std::to_string(t->GetColour()) + " " +
           std::to_string(t->GetValue()) + (t->GetAdornText() ? " [" + t->AdornText() + "]" : "") + "\n";
  }
  MkIList* tables = styles.TableStyles();
  for (std::int32_t p = 1; tables && p <= tables->Count(); ++p) {
    auto* t = static_cast<MkStyleTable*>(tables->ObjectAt(p));
    if (!t || t->GetId() < 2000) continue;
    out += "B " + t->NameText() + " " + std::to_string(t->GetId()) + " " + std::to_string(t->GetRowHeight()) + " " +
           std::to_string(t->GetColumnWidth()) + " " + std::to_string(t->GetColumnCount()) + " " +
           std::to_string(t->GetTableModel()) + " " + std::to_string(t->GetKind()) + "\n";
  }
  return out;
}

// A manager started on the style list at `path`; it is the global one while it lives.
MkOwner<MkStyleMgr> Start(const std::string& path) {
  MkPGTMgr::Reset();
  auto styles = MkMake<MkStyleMgr>(std::int16_t{23});
  styles->SetStyleListPath(path);
  MkStyleMgr::SetInstance(styles.get());
  styles->StartUp();
  return styles;
}

// Writes the manager's styles to `g_written` and answers the bytes; aborts when the write fails.
std::string WriteOut(MkStyleMgr& styles) {
  MkOwner<MkStyleFile> file = styles.NewStyleFile();
  file->SetPath(g_written);
  if (!file->Rewrite()) std::abort();
  return vfs::ReadWhole(g_written);
}

}  // namespace

// fontconfig, through Qt's font lookup, keeps a few blocks of its configuration to the end of the
// process: third-party, as tests/lsan.supp says.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("QT_LOGGING_RULES", "*=false", 1);
  vinteractInstall(&g_interaction);
  vapplication::StartHeadless(*argc, *argv);
  vinteractInstall(&g_interaction);  // in place of the screen's, which the start installs
  g_input = fuzzsupport::TempFile("style-in");
  g_written = fuzzsupport::TempFile("style-out");
  g_folder = vfs::CurrentDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::WriteInput(g_input, data, size);
  g_interaction.told = 0;
  std::string read;
  std::string first;
  {
    MkOwner<MkStyleMgr> styles = Start(g_input);
    read = UserStyles(*styles);
    first = WriteOut(*styles);
  }
  const bool leftOut = g_interaction.told > 0;
  {
    MkOwner<MkStyleMgr> styles = Start(g_written);
    if (!leftOut && UserStyles(*styles) != read) std::abort();
    std::string second = WriteOut(*styles);
    if (second != first) std::abort();
  }
  // A record 9000 may have moved the process to another folder.
  vfs::SetCurrentDirectory(g_folder);
  if (vfs::CurrentDirectory() != g_folder) std::abort();
  return 0;
}
