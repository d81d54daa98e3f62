// What a clump asks of the controller that made it, beyond the commands it sends: the view's
// layout status, the printing limit, the width it may take, and the edit manager's view flags.
// Controllers that host clumps implement it; a clump of any other controller takes the defaults.
#pragma once

#include <cstdint>

class MkEditMgrVCtrl;

class MkClumpHost {
 public:
  // The layout statuses of an editing view.
  static constexpr std::int32_t kStatusNormal = 5000;
  static constexpr std::int32_t kStatusOutline = 5001;
  static constexpr std::int32_t kStatusPrinting = 5004;
  // What a clump may take when its controller offers nothing narrower.
  static constexpr std::int32_t kDefaultWidth = 600;

  virtual ~MkClumpHost() = default;

  // 5000 normal, 5001 outline, 5004 while printing.
  virtual std::int32_t ViewStatus() const { return kStatusNormal; }
  // The vertical position at or beyond which clumps take no room while printing.
  virtual std::int32_t GetLayoutLimit() const { return 0; }
  // The column width a clump of this controller may fill.
  virtual std::int32_t OfferedWidth() const { return kDefaultWidth; }
  // The height of the document's printable page area.
  virtual std::int32_t PageAreaHeight() const { return 0; }
  // Non-zero while the view is printed and the clump is to take no width.
  virtual std::int32_t IsPrinting() const { return 0; }
  virtual bool ShowsTags() const { return false; }
  virtual bool ShowsEmpties() const { return true; }
  virtual bool ShowsAliases() const { return false; }
  virtual bool IsCollapsed() const { return false; }
  // Whether the controller's item holds text to show (a picture counts as content too).
  virtual bool HasText() const { return false; }
  // Whether the controller's reference shows what it refers to.
  virtual bool IsExpanded() const { return false; }
  // Whether a reference view of this controller may be shown.
  virtual bool AllowsReferenceView() const { return false; }
  virtual MkEditMgrVCtrl* HostEditManager() const { return nullptr; }
};
