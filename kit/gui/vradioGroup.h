// A radio group: named entries (toggles) of which at most one is selected.
#pragma once

#include <memory>
#include <vector>

#include "kit/gui/vcontrol.h"

class vtoggle;

class vradioGroup : public vcontrol {
  VK_DECLARE_CLASS(vradioGroup)
 public:
  // Out of line, where the types of the parts it owns are known.
  vradioGroup();
  void Init() override;
  // Deletes the entries.
  void Destroy() override;
  // "entries": [{"name": ..., "title": ...}, ...], "selected": an entry's
  // name, "direction": "row" or "column" (the default).
  void Load(const vresource& node) override;

  // Null adds nothing.
  void AddEntry(std::unique_ptr<vtoggle> entry);
  std::vector<vtoggle*> GetEntries() const;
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
  std::vector<std::unique_ptr<vtoggle>> m_entries;
  bool m_row = false;
};
