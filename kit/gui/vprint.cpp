// The print object over Qt's print support: a printer or a PDF file, and a
// recording device for tests.
#include "kit/gui/vprint.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTextItem>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "kit/core/vdialogItem.h"
#include "kit/gui/qt/vprintState.h"
#include "kit/gui/qt/vqtText.h"
#include "kit/gui/vdrawContext.h"
#include "kit/gui/vpane.h"

// Runs a print job page by page and draws dialog items and centred text onto it, working in points
// with callers' rectangles measured y up from the page bottom. A job goes through OpenJob, then
// StartPage and EndPage for each page, then CloseJob; drawing calls between pages do nothing. The
// destination picks the paint device: a QPrinter, made on first need and shared by the dialogs and
// the job, or a recording device whose engine counts what is painted. Printer, painter, context
// and job flags live together in m_state, from Init to Destroy.
VK_DEFINE_CLASS(vprint, vinstance)

vprint::vprint() = default;

namespace {

struct Paper {
  const char* name;
  QPageSize::PageSizeId id;
};

// Both lookups below read this table, so a new paper needs only a new entry here.
constexpr Paper kPapers[] = {{"A4", QPageSize::A4},       {"A3", QPageSize::A3},
                             {"A5", QPageSize::A5},       {"Letter", QPageSize::Letter},
                             {"Legal", QPageSize::Legal}};

// An unknown name gives A4.
QPageSize::PageSizeId PaperId(const std::string& name) {
  for (const Paper& paper : kPapers) {
    if (name == paper.name) return paper.id;
  }
  return QPageSize::A4;
}

// The way back from a dialog's choice: a size outside the table is reported as A4.
std::string PaperName(QPageSize::PageSizeId id) {
  for (const Paper& paper : kPapers) {
    if (paper.id == id) return paper.name;
  }
  return "A4";
}

// Zero margins, since the caller's margins are only shown in the dialog and handed back, never
// applied to the printed page.
QPageLayout Layout(const vpageSetup& setup) {
  return QPageLayout(QPageSize(PaperId(setup.paper)),
                     setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// What the page set-up dialog shows: the paper with the caller's margins.
QPageLayout ShownLayout(const vpageSetup& setup) {
  const auto& [top, left, bottom, right] = setup.margins;
  QPageLayout layout(QPageSize(PaperId(setup.paper)),
                     setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
  // The margins are the caller's, not the printer's: its least margins do not bound them.
  layout.setMode(QPageLayout::FullPageMode);
  // QMarginsF takes left, top, right, bottom, while the set-up holds top, left, bottom, right, so
  // the order changes here and again when the dialog's result is read.
  layout.setMargins(QMarginsF(left, top, right, bottom));
  return layout;
}

}  // namespace

vrecordingEngine::vrecordingEngine(vprintRecording& recording)
    : QPaintEngine(QPaintEngine::AllFeatures), m_recording(recording) {}

// Null until the first page is started, so painting before that is dropped. The pointer goes stale
// when another page is pushed, so each callback fetches it anew.
vprintRecording::Page* vrecordingEngine::Current() {
  return m_recording.pages.empty() ? nullptr : &m_recording.pages.back();
}

void vrecordingEngine::drawPixmap(const QRectF&, const QPixmap&, const QRectF&) {
  if (auto* page = Current()) ++page->images;
}

void vrecordingEngine::drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) {
  if (auto* page = Current()) ++page->images;
}

// One entry for each text item Qt hands over, so a string that Qt splits into several runs gives
// several entries.
void vrecordingEngine::drawTextItem(const QPointF&, const QTextItem& item) {
  if (auto* page = Current()) page->texts.push_back(vqtEncode(item.text()));
}

// Counts single lines, not calls: one batch of four lines adds four.
void vrecordingEngine::drawLines(const QLineF*, int count) {
  if (auto* page = Current()) page->lines += count;
}

void vrecordingEngine::drawLines(const QLine*, int count) {
  if (auto* page = Current()) page->lines += count;
}

void vrecordingEngine::drawRects(const QRectF*, int count) {
  if (auto* page = Current()) page->rectangles += count;
}

void vrecordingEngine::drawRects(const QRect*, int count) {
  if (auto* page = Current()) page->rectangles += count;
}

// The recording page has 72 dots to the inch, so one device unit is one point. The millimetre
// sizes are cut to whole numbers: 595 points give 595 * 25.4 / 72 = 209.9, reported as 209.
int vrecordingDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return static_cast<int>(m_size.width());
    case PdmHeight: return static_cast<int>(m_size.height());
    case PdmWidthMM: return static_cast<int>(m_size.width() * 25.4 / 72);
    case PdmHeightMM: return static_cast<int>(m_size.height() * 25.4 / 72);
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 72;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
  }
}

void vprint::Init() {
  vinstance::Init();
  m_state = std::make_unique<vprintState>();
}

// An open job is closed first, while the state that its painter and device live in still exists.
void vprint::Destroy() {
  if (IsJobOpen()) CloseJob();
  m_state.reset();
  vinstance::Destroy();
}

void vprint::SetDestination(Destination destination, std::string pdfPath) {
  // The destination is fixed while a job is open. Otherwise the old printer is dropped, so that
  // the next use builds one for the new destination and path.
  if (IsJobOpen()) return;
  m_destination = destination;
  m_pdfPath = std::move(pdfPath);
  m_state->printer.reset();
}

void vprint::SetPageSetup(const vpageSetup& setup) {
  m_setup = setup;
  // With no printer yet, MakePrinter applies the stored set-up later.
  if (m_state->printer) m_state->printer->setPageLayout(Layout(m_setup));
}

// The page size in points. Until a printer exists this is the whole sheet; afterwards it is the
// printer's paintable area, so the size may change once a dialog or job has made the printer.
vprint::PageRect vprint::GetPageRect() const {
  if (m_destination == Destination::kRecording || !m_state->printer) {
    QSizeF size = Layout(m_setup).fullRect(QPageLayout::Point).size();
    return {0, 0, size.width(), size.height()};
  }
  QRectF paint = m_state->printer->pageLayout().paintRect(QPageLayout::Point);
  return {0, 0, paint.width(), paint.height()};
}

namespace {
void MakePrinter(vprintState& state, vprint::Destination destination, const std::string& pdf,
                 const vpageSetup& setup) {
  // An existing printer is kept, which is how choices made in the print dialog reach the job
  // opened after it.
  if (state.printer || destination == vprint::Destination::kRecording) return;
  state.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (destination == vprint::Destination::kPdf) {
    state.printer->setOutputFormat(QPrinter::PdfFormat);
    state.printer->setOutputFileName(QString::fromStdString(pdf));
  }
  state.printer->setPageLayout(Layout(setup));
  state.printer->setFullPage(false);
}
}  // namespace

// The document's path with its extension replaced: /a/report.txt gives /a/report.pdf. Empty
// without a document; the path is used as given when it can't be made absolute.
std::string vprint::OfferedPdfFile() const {
  if (m_documentPath.empty()) return {};
  std::error_code error;
  std::filesystem::path file = std::filesystem::absolute(m_documentPath, error);
  if (error) file = m_documentPath;
  return file.replace_extension(".pdf").string();
}

bool vprint::RunPrintDialog() {
  vprintRequest request;
  request.title = "Print";
  request.range = m_range;
  request.run = [this]() -> std::optional<vpageRange> {
    if (m_destination == Destination::kRecording) return m_range;
    MakePrinter(*m_state, m_destination, m_pdfPath, m_setup);
    // Without a printer the dialog offers only a PDF file: beside the document, not in the
    // home folder under a made-up name.
    if (m_destination == Destination::kPrinter && QPrinterInfo::availablePrinterNames().isEmpty())
      m_state->printer->setOutputFileName(QString::fromStdString(OfferedPdfFile()));
    QPrintDialog dialog(m_state->printer.get());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QPrinter& printer = *m_state->printer;
    // Qt counts pages from 1 and gives 0 for none, while the range counts from 0 with -1 for an
    // open end. Pages 2 to 5 become {1, 4}; without a chosen range the result is {0, -1}, the
    // whole document.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0) return vpageRange{0, -1};
    return vpageRange{printer.fromPage() - 1, printer.toPage() > 0 ? printer.toPage() - 1 : -1};
  };
  std::optional<vpageRange> range = vinteract().ChoosePrint(request);
  // Cancelling leaves the earlier range as it was.
  if (!range) return false;
  m_range = *range;
  return true;
}

bool vprint::RunPageSetup() {
  vpageSetupRequest request;
  request.title = "Page Setup";
  request.setup = m_setup;
  request.run = [this]() -> std::optional<vpageSetup> {
    if (m_destination == Destination::kRecording) return m_setup;
    MakePrinter(*m_state, m_destination, m_pdfPath, m_setup);
    QPrinter& printer = *m_state->printer;
    printer.setPageLayout(ShownLayout(m_setup));
    QPageSetupDialog dialog(&printer);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Copied before the next call puts the printing layout back, which would lose the margins and
    // paper just chosen.
    QPageLayout layout = printer.pageLayout();
    // The printer keeps printing on the whole printable area.
    printer.setPageLayout(Layout(m_setup));
    if (!accepted) return std::nullopt;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    return vpageSetup{PaperName(layout.pageSize().id()),
                      layout.orientation() == QPageLayout::Landscape,
                      {margins.top(), margins.left(), margins.bottom(), margins.right()}};
  };
  std::optional<vpageSetup> setup = vinteract().PageSetup(request);
  if (!setup) return false;
  SetPageSetup(*setup);
  return true;
}

bool vprint::OpenJob(const std::string& title) {
  // A second call keeps the running job and ignores the new title.
  if (IsJobOpen()) return true;
  QPaintDevice* device = nullptr;
  if (m_destination == Destination::kRecording) {
    m_state->device = std::make_unique<vrecordingDevice>(m_state->recording);
    m_state->device->SetSize(Layout(m_setup).fullRect(QPageLayout::Point).size());
    device = m_state->device.get();
  } else {
    MakePrinter(*m_state, m_destination, m_pdfPath, m_setup);
    m_state->printer->setDocName(vqtDecode(title));
    device = m_state->printer.get();
  }
  m_state->painter = std::make_unique<QPainter>();
  // When painting can't begin, the painter and recording device are dropped and the job stays
  // closed, so the call can be tried again.
  if (!m_state->painter->begin(device)) {
    m_state->painter.reset();
    m_state->device.reset();
    return false;
  }
  // Counted only after a successful begin, so failed jobs don't show in the recording.
  if (m_destination == Destination::kRecording) ++m_state->recording.jobs;
  m_state->jobOpen = true;
  m_state->pageStarted = false;
  return true;
}

void vprint::StartPage(int index) {
  // Does nothing without a job or while the previous page is still open, so EndPage must come
  // between two pages.
  if (!IsJobOpen() || IsPageOpen()) return;
  if (m_destination == Destination::kRecording) {
    vprintRecording::Page page;
    page.index = index;
    m_state->recording.pages.push_back(page);
  } else if (m_state->pageStarted) {
    // Beginning the job began its first page.
    m_state->printer->newPage();
  }
  m_state->pageStarted = true;
  QPainter& painter = *m_state->painter;
  // The painter is the same for the whole job; without the reset the scale below would build up
  // from page to page.
  painter.resetTransform();
  if (m_destination != Destination::kRecording) {
    // Makes one drawing unit a point: at 600 dots to the inch the scale is 600 / 72, about 8.33.
    double scale = m_state->printer->resolution() / 72.0;
    painter.scale(scale, scale);
  }
  m_state->context = std::make_unique<vqtDrawContext>(painter);
  m_state->pageOpen = true;
}

// Only closes the page for drawing. The printer moves on at the next StartPage, so no blank page
// follows the last one.
void vprint::EndPage() { m_state->pageOpen = false; }

void vprint::CloseJob() {
  if (!IsJobOpen()) return;
  // Torn down from the user to the used: the context draws through the painter, and the painter
  // must end before its device goes.
  m_state->context.reset();
  if (m_state->painter) {
    m_state->painter->end();
    m_state->painter.reset();
  }
  m_state->device.reset();
  m_state->jobOpen = false;
  m_state->pageOpen = false;
  // The next job writes a file of its own.
  if (m_destination == Destination::kPdf) m_state->printer.reset();
}

// The state is null before Init and after Destroy, so both queries answer false then.
bool vprint::IsJobOpen() const { return m_state && m_state->jobOpen; }
bool vprint::IsPageOpen() const { return m_state && m_state->pageOpen; }

vdrawContext* vprint::GetDrawContext() { return IsPageOpen() ? m_state->context.get() : nullptr; }

void vprint::SaveState() {
  if (auto* context = GetDrawContext()) context->Save();
}

void vprint::RestoreState() {
  if (auto* context = GetDrawContext()) context->Restore();
}

// Turns a y-up rectangle into the context's y-down one. On a page 842 high, y 100 and height 50
// give a top of 842 - 100 - 50 = 692.
vrect vprint::PageDown(const vrect& rect) const {
  int height = static_cast<int>(std::floor(GetPageRect().height));
  return {rect.x, height - rect.y - rect.height, rect.width, rect.height};
}

// Draws at the item's own size, clipped to the rectangle and not scaled to fit.
void vprint::DrawItem(vdialogItem& item, const vrect& rect) {
  vdrawContext* context = GetDrawContext();
  if (!context || rect.IsEmpty()) return;
  vrect down = PageDown(rect);
  context->Save();
  context->Translate(down.x, down.y);
  context->Clip({0, 0, down.width, down.height});
  if (auto* pane = vcast<vpane>(&item)) {
    int height = pane->GetBounds().height;
    // Takes the top of the content, whose y also runs up: a pane 1000 high in a rectangle 300 high
    // paints from y 700 to 1000.
    pane->PaintContent(*context, {0, height - rect.height, rect.width, rect.height});
  } else {
    item.Draw(*context);
  }
  context->Restore();
}

void vprint::DrawTextCentred(std::string_view text, const vrect& rect, const vfont* font) {
  vdrawContext* context = GetDrawContext();
  if (!context) return;
  context->Save();
  context->SetFont(font);
  context->SetColor({0, 0, 0});
  context->DrawTextCentred(PageDown(rect), text);
  context->Restore();
}

// Stays readable after CloseJob, and gathers the pages of successive jobs. The reference ends with
// Destroy.
const vprintRecording& vprint::GetRecording() const { return m_state->recording; }
