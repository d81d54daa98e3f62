#include "app/MkPrintMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkPageLayoutDial.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/document/MkPageLayoutData.h"
#include "foundation/files/MkDocsFileRef.h"
#include "foundation/files/MkMultiFile.h"
#include "kit/core/vexception.h"
#include "kit/core/vname.h"
#include "kit/gui/vdrawContext.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vprint.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkPrintMgr, MkManager)

MkPrintMgr::MkPrintMgr() = default;

namespace {

MkPrintMgr* g_instancePrintMgr = nullptr;

bool PrintMgrBandPrints(MkHandle* title, std::int32_t pageNumberFlag) {
  const std::string* text = title ? title->GetText() : nullptr;
  return pageNumberFlag != 0 || (text && !text->empty());
}

std::string PrintMgrBandText(MkHandle* title, std::int32_t pageNumberFlag, std::int32_t page) {
  const std::string* text = title ? title->GetText() : nullptr;
  std::string band = text ? *text : std::string();
  if (pageNumberFlag != 0) band += std::to_string(page + 1);
  return band;
}

// The edit manager's view as the pages a run prints: its window's pane paints each slice. The
// pane holds one internal page of the view at a time (the view paging keeps every rectangle in
// 16 bits), so each printed page first pages the view to the internal page that holds its top,
// and a printed page ends where that internal page does.
class PrintMgrEditorPages final : public MkPrintMgr::Pages {
 public:
  // Past any view's end: laid out for it, the whole view takes its room.
  static constexpr std::int32_t kWholeView = std::numeric_limits<std::int32_t>::max();

  PrintMgrEditorPages(MkEditMgrVCtrl& editor, vpane* pane) : m_editor(editor), m_pane(pane) {}
  std::int32_t TotalHeight() override {
    // The view's own height, not the size it is shown at: that is at least a page area high
    // and stops at one internal page.
    MkVControl* root = m_editor.GetRootView();
    if (!root) return m_editor.GetViewSize().height;
    m_editor.SetPrintOffset(kWholeView, 0);
    m_total = root->GetSize().height + MkEditMgrVCtrl::kMargin;
    return m_total;
  }
  std::int32_t NextBreak(std::int32_t position, std::intptr_t& state) override {
    MkVControl* root = m_editor.GetRootView();
    if (!root) return 0;
    // The last page was laid out to its end; the search looks at the whole view.
    m_editor.SetPrintOffset(kWholeView, 0);
    ShowPageAt(position);
    std::int32_t end = root->ControlHookC(1, position, reinterpret_cast<std::intptr_t>(&state));
    if (m_pageEnd > position && m_pageEnd < m_total && (end == 0 || end > m_pageEnd)) end = m_pageEnd;
    return end;
  }
  void PreparePage(std::int32_t end, std::int32_t spare) override {
    m_editor.SetPrintOffset(end, spare);
    ShowPageAt(m_position);
  }
  void Paint(vdrawContext& context, std::int32_t top, std::int32_t width, std::int32_t height) override {
    if (!m_pane) return;
    // The pane's content counts y up from its bottom, the shown internal page's top at its top.
    m_pane->PaintContent(context, {0, m_height - (top - m_offset) - height, width, height});
  }

 private:
  // Pages the view to the internal page that holds the position: a first pass finds where each
  // internal page begins, a second places that page's items. The pane is made that page's
  // height, as a refresh makes it for the page shown.
  void ShowPageAt(std::int32_t position) {
    m_position = position;
    MkVControl* root = m_editor.GetRootView();
    if (!root) return;
    MkPGTMgr::SetPage(1, 0);
    MkPGTMgr::SetShownPage(MkPGTMgr::kTargetPage);
    MkPGTMgr::SetTarget(kWholeView);
    root->VisitTree();
    const std::vector<std::int32_t> starts = MkPGTMgr::GetPageStarts();
    std::size_t index = 0;
    while (index + 1 < starts.size() && starts[index + 1] <= position) ++index;
    m_offset = starts.empty() ? 0 : starts[index];
    m_pageEnd = index + 1 < starts.size() ? starts[index + 1] : kWholeView;
    MkPGTMgr::PlacePage(static_cast<std::int32_t>(index) + 1, -1, m_pane ? m_pane->GetBounds().height : 0,
                        [root] { root->VisitTree(); });
    m_height = MkPGTMgr::GetPageHeight();
    if (m_pane) {
      vrect bounds = m_pane->GetBounds();
      if (bounds.height != m_height) {
        bounds.height = m_height;
        m_pane->SetBounds(bounds);
      }
    }
  }

  MkEditMgrVCtrl& m_editor;
  vpane* m_pane;
  std::int32_t m_total = 0;
  std::int32_t m_position = 0;
  std::int32_t m_offset = 0;
  std::int32_t m_pageEnd = kWholeView;
  std::int32_t m_height = 0;
};

}  // namespace

void MkPrintMgr::Init() {
  MkManager::Init();
  m_bandHeight = kBandHeight;
  ResetPrinter();
}

void MkPrintMgr::Destroy() {
  if (g_instancePrintMgr == this) g_instancePrintMgr = nullptr;
  if (MkViewPrinter::Installed() == this) MkViewPrinter::Install(nullptr);
  if (m_print) m_print->Destroy();
  m_print.reset();
  MkManager::Destroy();
}

void MkPrintMgr::Machine(std::int32_t command) {
  if (command == MkCmd::kPageSetup) PageSetup();
}

MkPrintMgr* MkPrintMgr::Instance() { return g_instancePrintMgr; }

void MkPrintMgr::SetInstance(MkPrintMgr* manager) {
  if (!manager && MkViewPrinter::Installed() == g_instancePrintMgr) MkViewPrinter::Install(nullptr);
  g_instancePrintMgr = manager;
  if (manager) MkViewPrinter::Install(manager);
}

void MkPrintMgr::ResetPrinter() {
  if (m_print) m_print->Destroy();
  m_print = std::make_unique<vprint>();
  m_print->Init();
}

bool MkPrintMgr::RunPrintDialog() {
  try {
    return m_print->RunPrintDialog();
  } catch (const vexception&) {
    return false;
  }
}

vsize MkPrintMgr::GetPageSize() const {
  const vprint::PageRect page = m_print->GetPageRect();
  return {static_cast<std::int32_t>(std::ceil(page.width)), static_cast<std::int32_t>(std::ceil(page.height))};
}

void MkPrintMgr::PageSetup() {
  try {
    m_print->RunPageSetup();
  } catch (const vexception&) {
  }
}

bool MkPrintMgr::PageSetup(MkPageLayoutData& layout) {
  std::int32_t points[4] = {0, 0, 0, 0};
  layout.GetMargins(points);
  // Whole millimetres both ways, as Page Layout has them: a margin left as it was shown keeps
  // its points.
  std::int32_t shown[4];
  vpageSetup offered = m_print->GetPageSetup();
  for (int i = 0; i < 4; ++i) {
    shown[i] = MkPageLayoutDial::MillimetresOf(points[i]);
    offered.margins[static_cast<std::size_t>(i)] = shown[i];
  }
  m_print->SetPageSetup(offered);
  try {
    if (!m_print->RunPageSetup()) return false;
  } catch (const vexception&) {
    return false;
  }
  const vpageSetup& chosen = m_print->GetPageSetup();
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    const long millimetres = std::lround(chosen.margins[static_cast<std::size_t>(i)]);
    if (millimetres == shown[i]) continue;
    points[i] = MkPageLayoutDial::PointsOf(millimetres);
    changed = true;
  }
  if (!changed) return false;
  layout.SetMargins(points[0], points[1], points[2], points[3]);
  layout.MarkChanged(MkSharedData::kCmdChanged, nullptr);
  return true;
}

vsize MkPrintMgr::PageAreaOf(vsize page, std::int32_t band, const MkPageLayoutData& layout) {
  std::int32_t margins[4] = {0, 0, 0, 0};
  layout.GetMargins(margins);
  const std::int32_t width = page.width - margins[1] - margins[3];
  std::int32_t used = margins[0] + margins[2];
  if (PrintMgrBandPrints(layout.GetHeaderTitle(), layout.GetHeaderPageNo())) used += band;
  if (PrintMgrBandPrints(layout.GetFooterTitle(), layout.GetFooterPageNo())) used += band;
  used = std::max(used, kLeastReserved);
  return {width, page.height - used};
}

void MkPrintMgr::PrintView(MkEditMgrVCtrl& editor) {
  auto* document = vcast<MkMultiFileDoc>(editor.GetId());
  MkPageLayoutData* layout = document ? document->GetPageLayoutData() : nullptr;
  const vsize area = document ? document->ComputePageArea() : vsize{};
  if (!layout || area.width <= 0 || area.height <= 0) {
    MkShowMessage(kRefusedAreaText);
    return;
  }
  MkDocsFileRef* reference = document->GetFileRef();
  MkMultiFile* file = reference ? reference->GetFile() : nullptr;
  m_print->SetDocumentPath(file ? file->GetFileSpec() : std::string());
  if (!RunPrintDialog()) return;
  // Closing, the dialog gave the window its focus back, and the current text its frame with it:
  // the focus is told again that a run begins.
  editor.Machine(MkEditCmd::kPrintBegin);
  MkDocWindow* window = editor.GetWindow();
  vpane* pane = window ? vcast<vpane>(window->FindItem(vname(MkEditMgrVCtrl::kViewContainerName))) : nullptr;
  const std::int32_t savedMode = editor.GetStatus();
  editor.SetStatus(MkEditMgrVCtrl::kStatusPrinting);
  PrintMgrEditorPages pages(editor, pane);
  const bool printed = PrintPages(pages, area, *layout);
  editor.SetStatus(savedMode);
  editor.Refresh();
  if (!printed) MkShowMessage(kFailedText);
}

bool MkPrintMgr::PrintPages(Pages& pages, vsize area, const MkPageLayoutData& layout) {
  if (area.width <= 0 || area.height <= 0) return false;
  const bool header = PrintMgrBandPrints(layout.GetHeaderTitle(), layout.GetHeaderPageNo());
  const bool footer = PrintMgrBandPrints(layout.GetFooterTitle(), layout.GetFooterPageNo());
  const std::int32_t headerBand = header ? m_bandHeight : 0;
  const std::int32_t footerBand = footer ? m_bandHeight : 0;
  const vpageRange range = m_print->GetPageRange();
  vprint& print = *m_print;
  bool done = true;
  try {
    if (!print.OpenJob(kJobTitle)) return false;
    const std::int32_t sheet = static_cast<std::int32_t>(std::floor(print.GetPageRect().height));
    const std::int32_t total = pages.TotalHeight();
    std::intptr_t state = 0;
    std::int32_t position = 0;
    for (std::int32_t page = 0; total > position; ++page) {
      // A break that does not move on, or none within a page, gives a full page: every page
      // ends past its start, so the run always ends.
      std::int32_t end = pages.NextBreak(position, state);
      if (end <= position || end > position + area.height) end = position + area.height;
      end = std::min(end, total);
      const std::int32_t height = end - position;
      if (range.first <= page && (page <= range.last || range.last == -1)) {
        pages.PreparePage(end, area.height - height);
        print.StartPage(page);
        if (header) {
          print.DrawTextCentred(PrintMgrBandText(layout.GetHeaderTitle(), layout.GetHeaderPageNo(), page),
                                {kBandX, area.height + footerBand + kHeaderGap, area.width - kBandInset, headerBand});
        }
        if (vdrawContext* context = print.GetDrawContext()) {
          // The content's top edge, y down from the printable area's top.
          const std::int32_t top = sheet - (footerBand + kContentGap) - area.height;
          context->Save();
          context->Translate(kContentX, top);
          context->Clip({0, 0, area.width, height});
          pages.Paint(*context, position, area.width, height);
          context->Restore();
        }
        if (footer) {
          print.DrawTextCentred(PrintMgrBandText(layout.GetFooterTitle(), layout.GetFooterPageNo(), page),
                                {kBandX, kFooterY, area.width - kBandInset, footerBand});
        }
        print.EndPage();
      }
      position = end;
    }
    print.CloseJob();
  } catch (const vexception&) {
    done = false;
  }
  if (print.IsJobOpen()) {
    if (print.IsPageOpen()) print.EndPage();
    print.CloseJob();
  }
  return done;
}
