/*
 * Builds one request and repeats it until Accept takes a path or the user cancels. Cancelling
 * leaves the path of an earlier successful run in place.
 */
#include "kit/gui/vfilechsr.h"

#include "kit/core/vinteraction.h"

VK_DEFINE_CLASS(vfilechsr, vinstance)

bool vfilechsr::Run() {
  vchooserRequest request;
  request.save = m_mode == Mode::kSave;
  request.title = m_title;
  request.defaultName = m_name;
  request.directory = m_directory;
  while (true) {
    std::optional<std::string> path = vinteract().ChooseFile(request);
    if (!path) return false;
    if (Accept(*path)) {
      m_chosen = *path;
      return true;
    }
  }
}

bool vfilechsr::Accept(const std::string&) { return true; }
