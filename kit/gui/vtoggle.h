// A toggle: a check box, or one entry of a radio group.
#pragma once

#include <string>

#include "kit/gui/vcontrol.h"

class vradioGroup;

class vtoggle : public vcontrol {
  VK_DECLARE_CLASS(vtoggle)
 public:
  vtoggle() = default;
  void Init() override;
  // "title", "on".
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title);
  bool IsOn() const { return m_on; }
  // Setting an entry of a radio group on turns the group's other entries
  // off; setting it off leaves the group without a selected entry.
  void SetOn(bool on);
  // The group this toggle is an entry of, or null for a check box.
  vradioGroup* GetGroup() const { return m_group; }

  // The user turned it: the value changes, then its command, when it has
  // one, goes along the window's road (an entry's goes as its group's).
  void Hit() override;
  std::optional<std::string> GetValue() const override;
  bool SetValue(const std::string& value) override;
  vsize GetPreferredSize() const override;

 private:
  friend class vradioGroup;
  void Sync();
  std::string m_title;
  bool m_on = false;
  vradioGroup* m_group = nullptr;
};
