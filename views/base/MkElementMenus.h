// The Elements and Insert menus as the edit manager fills them: the elements that may stand
// before and after the current unit, those its parent's inclusions admit, and those at the
// caret. The application's menu server implements it and is the installed one while it is the
// menu server (MkSSMenuServer::SetInstance); with none installed the menus are not filled.
#pragma once

#include <string>

#include "foundation/base/MkIList.h"
#include "foundation/base/MkOwner.h"

class MkElementMenus {
 public:
  // The installed menus, or null.
  static MkElementMenus* Installed();
  // Null removes them.
  static void Install(MkElementMenus* menus);

  // New contents for both menus; the menus own the lists until they are replaced (deleted then
  // when `replace` is set, else left to whoever gave them). With the name of the position's
  // element, the Elements menu heads the elements before it "Before <name>" and those after it
  // "After <name>".
  virtual void SetMenuLists(MkOwner<MkIList> list1, MkOwner<MkIList> list2, MkOwner<MkIList> list3,
                            MkOwner<MkIList> list4, bool replace, const std::string& where = {}) = 0;
  virtual void SetElementsLists(MkOwner<MkIList> list1, MkOwner<MkIList> list2, bool replace) = 0;
  virtual void SetInsertLists(MkOwner<MkIList> list3, MkOwner<MkIList> list4, bool replace) = 0;

 protected:
  ~MkElementMenus() = default;
};
