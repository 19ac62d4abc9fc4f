#pragma once
// Windows metafiles: a reader for the records that border and clip-art
// pictures use, drawn with a Qt painter, and a writer for our own borders.
#include "platform/surface/PainterSurface.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tormuna {

// A border is a few kilobytes; a metafile beyond this is refused unread.
inline constexpr std::int64_t MaxWmfBytes = 4 * 1024 * 1024;

bool IsWmf(const QByteArray& data);
// Throws Error naming the file when a metafile of this many bytes is too large.
void CheckWmfSize(const std::string& name, std::int64_t bytes);
// Throws Error when the data is no metafile, is too large, or a record runs
// past its end. Time and memory grow with the file's size, no faster.
std::shared_ptr<QtPicture> LoadWmf(const std::string& name, const QByteArray& data);

// Writes a placeable metafile of filled polygons and polylines.
class WmfWriter {
public:
    // The picture's frame in its own units, and how many units make an inch.
    WmfWriter(int width, int height, int unitsPerInch);
    void Pen(std::uint32_t rgb, int width); // width 0: no outline
    void Brush(std::uint32_t rgb, bool hollow = false);
    void Polygon(const std::vector<std::pair<int, int>>& points);
    void Polyline(const std::vector<std::pair<int, int>>& points);
    void Ellipse(int left, int top, int right, int bottom);
    std::vector<std::uint8_t> Finish();

private:
    void Record(std::uint16_t function, const std::vector<std::int16_t>& params);
    void Replace(std::int16_t slot, std::uint16_t function, const std::vector<std::int16_t>& params);
    int width_, height_, unitsPerInch_;
    std::vector<std::uint16_t> records_;
    std::uint32_t maxRecord_ = 0;
};

} // namespace tormuna
