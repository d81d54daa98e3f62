// The view control of a document's own file reference, a client of the reference: the root view
// of the document is its sub-control. Here at its least: it shows nothing of its own. The root
// view is the edit manager's, so going it lets go of its sub-controls without ending them.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"

class MkDocsFileRefVCtl : public MkVControl, public MkDataView {
  VK_DECLARE_CLASS(MkDocsFileRefVCtl)
 public:
  static constexpr std::int32_t kKind = MkViewKind::kReference;

  MkDocsFileRefVCtl() = default;
  void Destroy() override;

  void SetUpView(const MkViewArgs& args) override;
};
