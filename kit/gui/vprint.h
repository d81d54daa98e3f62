// The print object: the printer (or a PDF file, or a recording device for
// tests), its print dialog and page set-up, and the job, pages and drawing
// of a print run. PostScript output is not offered.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/core/vinstance.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vrect.h"
#include "kit/gui/vprintRecording.h"

class vdialogItem;
class vdrawContext;
class vfont;
struct vprintState;

// Page coordinates are points; rectangles given to DrawItem and
// DrawTextCentred count y up from the bottom of the printable area, as the
// kit's item rectangles do.
class vprint : public vinstance {
  VK_DECLARE_CLASS(vprint)
 public:
  enum class Destination { kPrinter, kPdf, kRecording };
  struct PageRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
  };

  // Out of line, where the types of the parts it owns are known.
  vprint();
  void Init() override;
  // Ends an open job first.
  void Destroy() override;

  // The default printer, a PDF file at the path, or the recording device.
  void SetDestination(Destination destination, std::string pdfPath = {});
  Destination GetDestination() const { return m_destination; }

  // The file of the document printed next. With no printer installed the
  // print dialog offers a PDF file of the document's name in its folder.
  void SetDocumentPath(std::string path) { m_documentPath = std::move(path); }
  // That PDF file; empty for a document without a file.
  std::string OfferedPdfFile() const;
  // The print dialog through the interaction service: false when it was
  // cancelled, else the chosen pages become the page range.
  bool RunPrintDialog();
  // The pages to print: a new print object prints every page (0, -1).
  vpageRange GetPageRange() const { return m_range; }
  void SetPageRange(vpageRange range) { m_range = range; }
  // Page set-up through the interaction service; false when cancelled.
  bool RunPageSetup();
  const vpageSetup& GetPageSetup() const { return m_setup; }
  void SetPageSetup(const vpageSetup& setup);
  // The printable area of the paper, in points, its origin at 0, 0.
  PageRect GetPageRect() const;

  // A job: pages between StartPage and EndPage. False when the printer or
  // the file cannot be opened.
  bool OpenJob(const std::string& title);
  void CloseJob();
  bool IsJobOpen() const;
  void StartPage(int index);
  void EndPage();
  bool IsPageOpen() const;

  // The open page's drawing context (y down from the printable area's
  // top-left); null without an open page.
  vdrawContext* GetDrawContext();
  void SaveState();
  void RestoreState();
  // Draws the item into the rectangle: a pane draws the top part of its
  // content that fits, any other item draws itself.
  void DrawItem(vdialogItem& item, const vrect& rect);
  void DrawTextCentred(std::string_view text, const vrect& rect, const vfont* font = nullptr);

  // What the recording device drew, job after job.
  const vprintRecording& GetRecording() const;

 private:
  vrect PageDown(const vrect& rect) const;
  Destination m_destination = Destination::kPrinter;
  std::string m_pdfPath;
  std::string m_documentPath;
  vpageRange m_range;
  vpageSetup m_setup;
  std::unique_ptr<vprintState> m_state;
};
