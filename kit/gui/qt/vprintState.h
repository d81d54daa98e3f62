// The Qt side of a print object: the printer, the recording device and the
// painter of the open job.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "kit/gui/qt/vqtDrawContext.h"
#include "kit/gui/vprintRecording.h"

// A paint engine that keeps the texts, lines and rectangles drawn on it.
class vrecordingEngine : public QPaintEngine {
 public:
  explicit vrecordingEngine(vprintRecording& recording);
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override;
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override;
  void drawTextItem(const QPointF& point, const QTextItem& item) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawLines(const QLine* lines, int count) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawRects(const QRect* rects, int count) override;
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  Type type() const override { return QPaintEngine::User; }

 private:
  vprintRecording::Page* Current();
  vprintRecording& m_recording;
};

class vrecordingDevice : public QPaintDevice {
 public:
  explicit vrecordingDevice(vprintRecording& recording) : m_engine(recording) {}
  QPaintEngine* paintEngine() const override { return const_cast<vrecordingEngine*>(&m_engine); }
  void SetSize(QSizeF points) { m_size = points; }

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  vrecordingEngine m_engine;
  QSizeF m_size{595, 842};
};

struct vprintState {
  std::unique_ptr<QPrinter> printer;
  vprintRecording recording;
  std::unique_ptr<vrecordingDevice> device;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<vqtDrawContext> context;
  bool jobOpen = false;
  bool pageOpen = false;
  bool pageStarted = false;  // a page was started: the next one is a new page
};
