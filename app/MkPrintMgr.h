// The print manager, the global one: it owns the print object, answers page
// set-up (3027), tells documents the size of a printed page and prints an
// editing view page by page, with the header and footer of the document's
// page layout, to a printer or a PDF file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/MkManager.h"
#include "kit/core/vrect.h"
#include "views/MkViewPrinter.h"

class MkPageLayoutData;
class vdrawContext;
class vprint;

class MkPrintMgr : public MkManager, public MkViewPrinter {
  VK_DECLARE_CLASS(MkPrintMgr)
 public:
  static constexpr std::int32_t kBandHeight = 40;
  // Where the bands and the content stand on a page, from the printable
  // area's bottom-left.
  static constexpr std::int32_t kContentX = 29;
  static constexpr std::int32_t kBandX = 79;
  static constexpr std::int32_t kBandInset = 100;
  static constexpr std::int32_t kFooterY = 10;
  static constexpr std::int32_t kContentGap = 10;
  static constexpr std::int32_t kHeaderGap = 20;
  static constexpr const char* kJobTitle = "VAREK";
  static constexpr const char* kRefusedAreaText =
      "The document cannot be printed: its page margins, header and footer leave no room on the "
      "page. Change them in Page Layout.";
  static constexpr const char* kFailedText =
      "The document could not be printed: the printer or the output file could not be opened.";

  // What a run prints: a view of some height, cut at its page breaks, each
  // page painted from its slice.
  class Pages {
   public:
    virtual std::int32_t TotalHeight() = 0;
    // The next break after the position, 0 for none; the state starts at 0.
    virtual std::int32_t NextBreak(std::int32_t position, std::intptr_t& state) = 0;
    // Lays the view out for the page that ends at `end`.
    virtual void PreparePage(std::int32_t end, std::int32_t spare) = 0;
    // Paints the slice of the view from `top` (y down from its top), `height`
    // high and `width` wide, the context's origin at the slice's top-left.
    virtual void Paint(vdrawContext& context, std::int32_t top, std::int32_t width, std::int32_t height) = 0;

   protected:
    ~Pages() = default;
  };

  // Out of line, where the print object's type is known.
  MkPrintMgr();
  // Band height 40, a print object to the default printer.
  void Init() override;
  void Destroy() override;
  // 3027: page set-up; every other command is ignored.
  using MkManager::Machine;
  void Machine(std::int32_t command) override;

  static MkPrintMgr* Instance();
  static void SetInstance(MkPrintMgr* manager);

  // The print dialog: true to print. The chosen pages become the range.
  virtual bool RunPrintDialog();
  virtual std::int32_t BandHeight() const { return m_bandHeight; }
  // The printable page, rounded outward to whole points.
  virtual vsize GetPageSize() const;
  virtual void PageSetup();
  // Page set-up showing the layout's margins in millimetres, as Page Layout
  // shows them; a margin the user changed becomes the layout's. True when
  // the layout changed.
  bool PageSetup(MkPageLayoutData& layout);
  // The document of the edit manager, page by page: nothing when the page
  // area is refused (a message says why) or the dialog is cancelled; a
  // failure says so once the job is closed and the mode restored.
  void PrintView(MkEditMgrVCtrl& editor) override;
  // The run itself, after the dialog: false when the job could not be done.
  // The page area is the view's share of a page; the layout gives the bands.
  bool PrintPages(Pages& pages, vsize area, const MkPageLayoutData& layout);
  // The page less the four margins and the bands of a header and a footer
  // that print anything (a title or the page number; the date flags do not
  // count); the height keeps at least 50 back.
  static vsize PageAreaOf(vsize page, std::int32_t band, const MkPageLayoutData& layout);
  static constexpr std::int32_t kLeastReserved = 50;
  // A print object to the default printer again.
  virtual void ResetPrinter();
  vprint& GetPrint() { return *m_print; }

 private:
  std::int32_t m_bandHeight = kBandHeight;
  std::unique_ptr<vprint> m_print;
};
