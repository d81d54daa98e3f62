// The link-entity dialog: the link entities of the document, one of which the user follows.
#pragma once

#include "app/MkEntityDialog.h"

class MkLinkEntDialog : public MkEntityDialog {
  VK_DECLARE_CLASS(MkLinkEntDialog)
 public:
  static constexpr Items kItems{"linkEntDlog", ": Links", MkEntityDialogs::kLinks, "leName", "leText",
                                "leEntSetPop", "leEntList", "leAdd", "leInsert"};
  static constexpr const char* kFollowItem = "leFollow";

  MkLinkEntDialog() = default;
  void Init() override;
  // Then follow only with rows, the first selected and the focus on follow.
  void Select(MkIList* list, bool readOnly) override;

  vbutton* GetFollowButton() const { return m_follow; }

 protected:
  const Items& GetItems() const override { return kItems; }
  void BuildMore() override;

 private:
  vbutton* m_follow = nullptr;  // the window's
};
