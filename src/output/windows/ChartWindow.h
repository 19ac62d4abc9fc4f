#pragma once
// The chart window: a page-sized canvas shown from 1200 twips in, so that a
// chart drawn at the left margin fills the small window.
#include "output/ChartDrawer.h"
#include "platform/surface/PainterSurface.h"

#include <QDialog>

#include <memory>

namespace tormuna {

class ChartWindow : public QDialog {
public:
    explicit ChartWindow(QWidget* owner = nullptr, double dpi = 96);

    // The canvas the callers draw on; what is drawn stays until cleared.
    ImageSurface& ChartCanvas() { return *chartCanvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dpi_;
    std::unique_ptr<ImageSurface> chartCanvas_;
};

} // namespace tormuna
