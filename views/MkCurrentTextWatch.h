// Which text was its container's current item when the view was last laid out. An empty text
// takes room only while it is current, and the kit's container tells nobody when its current
// item changes: before each layout, the texts that became current or stopped being it since
// lay out again, so that the others may keep their layout across a refresh of the changes.
#pragma once

#include "foundation/base/MkLifeToken.h"

class MkTextVCtrl;
class vcontainer;

class MkCurrentTextWatch {
 public:
  // Compares the container's current item with the last one seen and tells the text views of
  // both that their size may have changed when it is another.
  void BeforeLayout(vcontainer* container);

 private:
  MkTextVCtrl* m_text = nullptr;
  MkLifeWatch m_life;
};
