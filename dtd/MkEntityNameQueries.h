// What the model asks of the interface when an entity merged into a document has a name that an
// entity of another type holds: a modal name dialog ("GetEntNameDlog") that shows the entity's
// name, text and type and lets the user type another name. The model owns this interface so it
// never includes the interface floor; the interface implements it and installs it at start-up.
// Without one installed no dialog can be shown, which a merge takes as a cancel.
#pragma once

#include <cstdint>
#include <string_view>

class MkHandle;

class MkEntityNameQueries {
 public:
  // One name dialog, asked again until the name is free or the user cancels.
  class Dialog {
   public:
    virtual ~Dialog() = default;
    // Runs the dialog modally: true when it ends with OK.
    virtual bool RunModal() = 0;
    // Shows the error text; an empty text clears it.
    virtual void SetErrorText(std::string_view text) = 0;
    // A new handle the caller owns, with the name typed.
    virtual MkHandle* GetEntName() = 0;
  };

  virtual ~MkEntityNameQueries() = default;

  // A new dialog the caller owns, showing the name and the text (either may be null) and the
  // entity type being merged; null when none can be shown.
  virtual Dialog* NewNameDialog(const MkHandle* name, const MkHandle* text, std::int32_t type);

  // The installed implementation, else the default.
  static MkEntityNameQueries& Installed();
  // Installs `queries` (not owned); null goes back to the default. Removing one that is not
  // installed changes nothing.
  static void Install(MkEntityNameQueries* queries);
  static void Remove(MkEntityNameQueries* queries);
};
