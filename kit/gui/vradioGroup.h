// A radio group: named entries (toggles) of which at most one is selected.
#pragma once

#include <vector>

#include "kit/gui/vcontrol.h"

class vtoggle;

class vradioGroup : public vcontrol {
  VK_DECLARE_CLASS(vradioGroup)
 public:
  vradioGroup() = default;
  void Init() override;
  // Deletes the entries.
  void Destroy() override;
  // "entries": [{"name": ..., "title": ...}, ...], "selected": an entry's
  // name, "direction": "row" or "column" (the default).
  void Load(const vresource& node) override;

  // The group owns the entry from here.
  void AddEntry(vtoggle* entry);
  const std::vector<vtoggle*>& GetEntries() const { return m_entries; }
  vtoggle* FindEntry(vname name) const;
  // Null when no entry is selected.
  vtoggle* GetSelected() const;
  // Null selects none. An entry of another group is refused.
  void Select(vtoggle* entry);

  // The selected entry's name, or "" when none is.
  std::optional<std::string> GetValue() const override;
  bool SetValue(const std::string& value) override;
  vsize GetPreferredSize() const override;

 private:
  std::vector<vtoggle*> m_entries;
  bool m_row = false;
};
