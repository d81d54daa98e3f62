/*
 * Keeps one program-wide pointer to the installed TeX forms and answers a default without any
 * forms while that pointer is null.
 */
#include "foundation/document/MkTeXForms.h"

namespace {
MkTeXForms* g_installed = nullptr;
}  // namespace

MkHandle* MkTeXForms::TeXForm(std::string_view) { return nullptr; }

MkTeXForms& MkTeXForms::Installed() {
  static MkTeXForms fallback;
  return g_installed ? *g_installed : fallback;
}

void MkTeXForms::Install(MkTeXForms* forms) { g_installed = forms; }

void MkTeXForms::Remove(MkTeXForms* forms) {
  if (g_installed == forms) g_installed = nullptr;
}
