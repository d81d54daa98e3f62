/*
 * Throws the kit's exceptions and turns caught ones into a plain result.
 */
#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"

void vraise(const std::string& text, int code) { throw vargumentError(code, text); }

void vraiseAbandon() { throw vabandon(); }

// The handlers go from derived to base: with std::exception first, the other two would never be
// reached.
vframeResult vframe(vframeBody body) {
  vframeResult result;
  try {
    body();
  } catch (const vabandon&) {
    result.raised = true;
    result.abandoned = true;
  } catch (const vargumentError& e) {
    result.raised = true;
    result.code = e.Code();
    result.text = e.Text();
  } catch (const std::exception& e) {
    result.raised = true;
    // A vfileError ends here too, having no code of its own.
    result.code = kMkUnset;
    result.text = e.what();
  }
  return result;
}
