/*
 * Offers a font by its specification text and asks again until Accept takes the answer or the user
 * cancels.
 */
#include "kit/gui/vfontchsr.h"

#include "kit/core/vinteraction.h"
#include "kit/gui/vfont.h"

VK_DEFINE_CLASS(vfontchsr, vinstance)

bool vfontchsr::Run() {
  vfontRequest request;
  request.title = m_title;
  request.font = (m_offered ? m_offered : vfont::Default())->GetSpec();
  while (true) {
    std::optional<std::string> spec = vinteract().ChooseFont(request);
    if (!spec) return false;
    // The answer is text; the lookup turns it into the shared font object, which m_chosen can hold
    // without owning.
    const vfont* font = vfont::FindFromSpec(*spec);
    if (Accept(font)) {
      m_chosen = font;
      return true;
    }
  }
}

bool vfontchsr::Accept(const vfont*) { return true; }
