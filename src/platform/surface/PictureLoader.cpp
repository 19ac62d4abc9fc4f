#include "platform/surface/PictureLoader.h"

#include "common/Error.h"
#include "common/Twips.h"
#include "platform/surface/WmfPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>

#include <filesystem>
#include <map>

namespace tormuna {

namespace {

class RasterPicture : public QtPicture {
public:
    RasterPicture(std::string name, QImage image) : name_(std::move(name)), image_(std::move(image)) {
        double dpmx = image_.dotsPerMeterX() > 0 ? image_.dotsPerMeterX() : 96 / 0.0254;
        double dpmy = image_.dotsPerMeterY() > 0 ? image_.dotsPerMeterY() : 96 / 0.0254;
        width_ = image_.width() / dpmx / 0.0254 * kTwipsPerInch;
        height_ = image_.height() / dpmy / 0.0254 * kTwipsPerInch;
    }
    std::string Name() const override { return name_; }
    double WidthTwips() const override { return width_; }
    double HeightTwips() const override { return height_; }
    void Paint(QPainter& painter, const QRectF& target) const override {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_);
    }

private:
    std::string name_;
    QImage image_;
    double width_, height_;
};

class SvgPicture : public QtPicture {
public:
    SvgPicture(std::string name, const QByteArray& data) : name_(std::move(name)), renderer_(data) {
        QSizeF size = renderer_.defaultSize();
        // SVG user units are CSS pixels: 96 to the inch.
        width_ = size.width() * 15;
        height_ = size.height() * 15;
    }
    bool IsValid() const { return renderer_.isValid(); }
    std::string Name() const override { return name_; }
    double WidthTwips() const override { return width_; }
    double HeightTwips() const override { return height_; }
    void Paint(QPainter& painter, const QRectF& target) const override {
        const_cast<QSvgRenderer&>(renderer_).render(&painter, target);
    }

private:
    std::string name_;
    QSvgRenderer renderer_;
    double width_, height_;
};

struct CacheEntry {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size;
    std::shared_ptr<QtPicture> picture;
};

std::shared_ptr<QtPicture> Read(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw Error("The picture file \"" + path + "\" cannot be read");
    std::string name = QFileInfo(file).fileName().toStdString();
    if (IsWmf(file.peek(22))) CheckWmfSize(name, file.size());
    QByteArray data = file.readAll();

    if (IsWmf(data)) return LoadWmf(name, data);
    if (data.startsWith("<?xml") || data.startsWith("<svg")) {
        auto svg = std::make_shared<SvgPicture>(name, data);
        if (svg->IsValid()) return svg;
    }
    QImage image;
    if (!image.loadFromData(data))
        throw Error("The file \"" + path + "\" is not a picture that can be shown");
    return std::make_shared<RasterPicture>(name, std::move(image));
}

} // namespace

std::shared_ptr<QtPicture> LoadPicture(const std::string& path) {
    static std::map<std::string, CacheEntry> cache;
    std::error_code ec;
    auto mtime = std::filesystem::last_write_time(path, ec);
    if (ec) throw Error("The picture file \"" + path + "\" cannot be read");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw Error("The picture file \"" + path + "\" cannot be read");
    auto it = cache.find(path);
    if (it != cache.end() && it->second.mtime == mtime && it->second.size == size) return it->second.picture;
    auto picture = Read(path);
    cache[path] = CacheEntry{mtime, size, picture};
    return picture;
}

DrawnPicture::DrawnPicture(std::string name, double widthTwips, double heightTwips, double unitsWide,
                           double unitsHigh, DrawFn draw)
    : name_(std::move(name)), width_(widthTwips), height_(heightTwips), unitsWide_(unitsWide),
      unitsHigh_(unitsHigh), draw_(std::move(draw)) {}

void DrawnPicture::Paint(QPainter& painter, const QRectF& target) const {
    painter.translate(target.topLeft());
    painter.scale(target.width() / unitsWide_, target.height() / unitsHigh_);
    draw_(painter);
}

} // namespace tormuna
