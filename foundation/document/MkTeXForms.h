// What the model asks of the TeX output manager: the TeX form of a text. The model owns this
// interface so it never includes the interface floor; the TeX manager implements it and installs
// itself. Without one installed, no text has a TeX form.
#pragma once

#include <string_view>

class MkHandle;

class MkTeXForms {
 public:
  virtual ~MkTeXForms() = default;

  // A new text (the caller owns it) with the TeX form of `text`, or null when there is none.
  virtual MkHandle* TeXForm(std::string_view text);

  // The installed implementation, else the default.
  static MkTeXForms& Installed();
  // Installs `forms` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkTeXForms* forms);
  static void Remove(MkTeXForms* forms);
};
