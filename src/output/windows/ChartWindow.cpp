/*
 * Shows a fixed-size modal window that fills a container area and then paints a chart canvas made
 * once in the constructor; callers draw on the canvas through ChartCanvas, and the drawing stays
 * there across repaints.
 */
#include "output/windows/ChartWindow.h"

#include "common/Twips.h"

#include <QPainter>

namespace tormuna {

namespace {
// Rounds twips at the given dpi to whole pixels by adding 0.5 before truncating, which rounds to
// nearest for non-negative values.
int Px(double twips, double dpi) {
    return static_cast<int>(twips * dpi / kTwipsPerInch + 0.5);
}
QColor Color(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
} // namespace

ChartWindow::ChartWindow(QWidget* owner, double dpi)
    : QDialog(owner), dpi_(dpi),
      chartCanvas_(std::make_unique<ImageSurface>(ChartWindowGeometry::CanvasWidth,
                                                  ChartWindowGeometry::CanvasHeight, dpi,
                                                  Color(ChartWindowGeometry::CanvasColor))) {
    setModal(true);
    // A fixed single border: the window keeps its size.
    setFixedSize(Px(ChartWindowGeometry::ClientWidth, dpi), Px(ChartWindowGeometry::ClientHeight, dpi));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ChartWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, Px(ChartWindowGeometry::ContainerWidth, dpi_),
                     Px(ChartWindowGeometry::ContainerHeight, dpi_)),
               Color(ChartWindowGeometry::ContainerColor));
    p.drawImage(QPoint(Px(ChartWindowGeometry::CanvasLeft, dpi_), 0), chartCanvas_->Image());
}

} // namespace tormuna
