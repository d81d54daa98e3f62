// The view control of a document's own file reference, a client of the reference: the root view
// of the document is its sub-control. It shows no box and no file marks of its own. The root
// view is the edit manager's, so going it lets go of its sub-controls without ending them.
#pragma once

#include <cstdint>

#include "views/MkFileRefVCtl.h"

class MkDocsFileRefVCtl : public MkFileRefVCtl {
  VK_DECLARE_CLASS(MkDocsFileRefVCtl)
 public:
  MkDocsFileRefVCtl() = default;
  void Destroy() override;
  void CreateItems() override {}
};
