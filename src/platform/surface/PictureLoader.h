#pragma once
// Loads a picture file (WMF, BMP, JPEG, GIF, PNG, SVG) for painting on a surface.
#include "platform/surface/PainterSurface.h"

#include <memory>
#include <string>

namespace tormuna {

// Throws Error naming the file when it cannot be read or is no picture.
// A file loaded before and unchanged since is not read again.
std::shared_ptr<QtPicture> LoadPicture(const std::string& path);

// A picture drawn by code into a square of its own units.
class DrawnPicture : public QtPicture {
public:
    using DrawFn = std::function<void(QPainter&)>;
    // unitsWide x unitsHigh: the coordinate space the function draws in.
    DrawnPicture(std::string name, double widthTwips, double heightTwips, double unitsWide, double unitsHigh,
                 DrawFn draw);
    std::string Name() const override { return name_; }
    double WidthTwips() const override { return width_; }
    double HeightTwips() const override { return height_; }
    void Paint(QPainter& painter, const QRectF& target) const override;

private:
    std::string name_;
    double width_, height_, unitsWide_, unitsHigh_;
    DrawFn draw_;
};

} // namespace tormuna
