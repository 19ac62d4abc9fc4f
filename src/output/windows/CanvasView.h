#pragma once
// A widget that shows a canvas's persistent picture at its own size; what is
// drawn on the canvas shows at the next repaint.
#include "platform/surface/PainterSurface.h"

#include <QPainter>
#include <QWidget>

namespace tormuna {

class CanvasView : public QWidget {
public:
    CanvasView(ImageSurface& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
        resize(canvas_.Image().size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, canvas_.Image());
    }

private:
    ImageSurface& canvas_;
};

} // namespace tormuna
