// The installed interaction and the console fallback used when none is.
#include "kit/core/vinteraction.h"

#include <iostream>

namespace {

// Texts come from documents and file names: control bytes are shown as '?'
// so that a text can never drive the terminal it is printed on.
std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += '\n';
    } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
      out += '?';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Nobody is there to answer: notices go to stderr, every question is
// refused and every chooser cancelled, so a headless run never waits.
class vconsoleInteraction : public vinteraction {
 public:
  void Message(const std::string& title, const std::string& text) override {
    std::cerr << Printable(title) << ": " << Printable(text) << std::endl;
  }
  bool AskYesNo(const std::string& title, const std::string& text) override {
    std::cerr << Printable(title) << ": " << Printable(text) << " [Yes/No] -> No" << std::endl;
    return false;
  }
  bool AskOkCancel(const std::string& title, const std::string& text) override {
    std::cerr << Printable(title) << ": " << Printable(text) << " [OK/Cancel] -> Cancel" << std::endl;
    return false;
  }
  std::optional<std::string> ChooseFile(const vchooserRequest& request) override {
    std::cerr << Printable(request.title) << ": " << (request.save ? "save" : "open")
              << " chooser -> cancelled" << std::endl;
    return std::nullopt;
  }
  void ProgressBegin(const std::string&, const std::string&, long) override {}
  void ProgressStep(long) override {}
  void ProgressEnd() override {}
  void Beep() override {}
  std::optional<std::string> ChooseFont(const vfontRequest& request) override {
    std::cerr << Printable(request.title) << ": font chooser -> cancelled" << std::endl;
    return std::nullopt;
  }
  std::optional<vpageRange> ChoosePrint(const vprintRequest& request) override {
    std::cerr << Printable(request.title) << ": print dialog -> cancelled" << std::endl;
    return std::nullopt;
  }
  std::optional<vpageSetup> PageSetup(const vpageSetupRequest& request) override {
    std::cerr << Printable(request.title) << ": page set-up -> cancelled" << std::endl;
    return std::nullopt;
  }
  vdialogAnswer RunDialog(const vdialogRequest& request) override {
    std::cerr << Printable(request.title) << ": dialog " << Printable(request.layout) << " -> closed"
              << std::endl;
    return {};
  }
};

// Made on first use, so a caller during static initialisation finds it built.
vinteraction& Console() {
  static vconsoleInteraction console;
  return console;
}

vinteraction* g_installed = nullptr;

}  // namespace

std::optional<std::string> vinteraction::ChooseFont(const vfontRequest&) { return std::nullopt; }
std::optional<vpageRange> vinteraction::ChoosePrint(const vprintRequest&) { return std::nullopt; }
std::optional<vpageSetup> vinteraction::PageSetup(const vpageSetupRequest&) { return std::nullopt; }
vdialogAnswer vinteraction::RunDialog(const vdialogRequest&) { return {}; }

vinteraction& vinteract() { return g_installed ? *g_installed : Console(); }

vinteraction& vinteractConsole() { return Console(); }

vinteraction* vinteractInstall(vinteraction* interaction) {
  vinteraction* previous = g_installed;
  g_installed = interaction;
  return previous;
}
