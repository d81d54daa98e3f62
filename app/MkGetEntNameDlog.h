// The modal name dialog of a merge that meets an entity name another entity holds: it shows the
// entity's name and text and lets the user type another name, asked again while the name is
// still taken.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/MkModalDialog.h"

class MkHandle;
class vtextitem;

class MkGetEntNameDlog : public MkModalDialog {
  VK_DECLARE_CLASS(MkGetEntNameDlog)
 public:
  static constexpr const char* kLayout = "GetEntNameDlog";
  static constexpr const char* kNameItem = "GetEntName";
  static constexpr const char* kTextItem = "EntityData";
  static constexpr const char* kTypeItem = "EntityType";
  static constexpr const char* kErrorItem = "ErrorText";
  // Exactly so, a slash and an n.
  static constexpr const char* kNotUniqueText = "The entity name exists is not unique./nTry Again";

  MkGetEntNameDlog() = default;
  void Init() override;

  // Loads the layout and finds the fields.
  virtual void Build();
  virtual void SetEntName(const MkHandle* name);
  virtual void SetEntText(const MkHandle* text);
  // The type field is redrawn; its text stays the layout's.
  virtual void SetEntType(std::int32_t type);
  virtual void ShowNotUnique();
  virtual void ClearError();
  // The error field shows the text.
  virtual void SetErrorText(std::string_view text);
  // A new handle the caller owns, with the name typed.
  virtual MkHandle* GetEntName();

 private:
  vtextitem* m_name = nullptr;   // the window's
  vtextitem* m_text = nullptr;   // the window's
  vtextitem* m_type = nullptr;   // the window's
  vtextitem* m_error = nullptr;  // the window's
};
