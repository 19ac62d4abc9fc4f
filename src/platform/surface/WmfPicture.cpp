/*
 * Reads Windows metafiles into a list of shapes and draws them with a Qt painter, and writes small
 * placeable metafiles. LoadWmf checks the size and lets ReadHeader consume the optional placeable
 * header and the standard header. It then cuts the data into records and hands each one to a
 * RecordPlayer, which keeps the device-context state and turns drawing records into Shape values
 * in the file's own coordinates. The frame comes from the window extent or the placeable bounds,
 * and WmfPicture stretches that frame onto whatever rectangle it is painted into. WmfWriter emits
 * records with their parameters in the order the player reads them.
 */
#include "platform/surface/WmfPicture.h"

#include "common/Error.h"
#include "common/Twips.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <functional>
#include <optional>
#include <queue>

namespace tormuna {

namespace {

// The first double word of a placeable metafile: ReadHeader and IsWmf compare the file's first
// four bytes, read little-endian, against it, and Finish writes it as its low and high words.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// Record functions that RecordPlayer handles or WmfWriter writes; LoadWmf skips any other
// function.
enum : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

// Little-endian cursor over the whole metafile. Each read is checked against the end of the data,
// not the end of the current record, and throws Error when too few bytes remain; callers move pos
// themselves to skip or rewind.
struct Reader {
    const QByteArray& d;
    std::size_t pos = 0;
    void Need(std::size_t n) const {
        if (pos + n > static_cast<std::size_t>(d.size())) throw Error("The metafile is cut short");
    }
    std::uint16_t U16() {
        Need(2);
        auto v = static_cast<std::uint16_t>(static_cast<unsigned char>(d[pos]) |
                                            static_cast<unsigned char>(d[pos + 1]) << 8);
        pos += 2;
        return v;
    }
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() {
        std::uint32_t lo = U16();
        std::uint32_t hi = U16();
        // The low word comes first: bytes 01 02 03 04 give 0x04030201.
        return lo | hi << 16;
    }
};

// The low byte is red, the next green and the third blue, and the top byte is dropped: 0x00FF8000
// gives red 0, green 0x80, blue 0xFF.
QColor ColorRef(std::uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// An entry of the player's object table; only pens and brushes are made, and selecting an entry
// copies its pen or brush into the current state.
struct Obj {
    enum Kind { Pen, Brush, Other } kind = Other;
    QPen pen;
    QBrush brush;
};

// One drawing call, already in the metafile's own coordinates.
struct Shape {
    enum Kind { Polygon, Polyline, Ellipse, Rect, Image } kind;
    QPen pen;
    QBrush brush;
    // Only Polygon shapes use this when painted.
    Qt::FillRule fill = Qt::OddEvenFill;
    // Polygon shapes may hold several rings, drawn as one path; Polyline shapes use only the
    // first.
    std::vector<QPolygonF> polys;
    // The bounds of Ellipse, Rect and Image shapes, normalized so that width and height are not
    // negative.
    QRectF rect;
    QImage image;
};

// Holds the played shapes with the frame they occupy; the twips size is only reported, while Paint
// stretches the frame onto the target.
class WmfPicture : public QtPicture {
public:
    WmfPicture(std::string name, QRectF frame, double widthTwips, double heightTwips,
               std::vector<Shape> shapes)
        : name_(std::move(name)), frame_(frame), width_(widthTwips), height_(heightTwips),
          shapes_(std::move(shapes)) {}
    std::string Name() const override { return name_; }
    double WidthTwips() const override { return width_; }
    double HeightTwips() const override { return height_; }
    void Paint(QPainter& p, const QRectF& target) const override {
        // An empty frame would make the scale divide by zero, so nothing is drawn.
        if (frame_.width() == 0 || frame_.height() == 0) return;
        // Maps the frame onto the target: with frame (0,0,1000,500) and a 200 by 100 target at
        // (10,10) the scale is 0.2 both ways, and the point (500,250) lands at (110,60).
        p.translate(target.topLeft());
        p.scale(target.width() / frame_.width(), target.height() / frame_.height());
        p.translate(-frame_.topLeft());
        for (const auto& s : shapes_) {
            QPen pen = s.pen;
            // Pens of width 1 or less are cosmetic, so hairlines stay one device pixel thick
            // however far the frame is scaled; wider pens scale with the drawing.
            pen.setCosmetic(pen.widthF() <= 1);
            p.setPen(pen);
            p.setBrush(s.brush);
            switch (s.kind) {
            case Shape::Polygon: {
                QPainterPath path;
                path.setFillRule(s.fill);
                // Each ring is closed on its own and the fill rule decides how overlapping rings
                // fill, so a ring inside another can cut a hole.
                for (const auto& poly : s.polys)
                    path.addPolygon(poly), path.closeSubpath();
                p.drawPath(path);
                break;
            }
            case Shape::Polyline:
                p.drawPolyline(s.polys.front());
                break;
            case Shape::Ellipse:
                p.drawEllipse(s.rect);
                break;
            case Shape::Rect:
                p.drawRect(s.rect);
                break;
            case Shape::Image:
                // The image is stretched to the destination rectangle read from the record.
                p.drawImage(s.rect, s.image);
                break;
            }
        }
    }

private:
    std::string name_;
    QRectF frame_;
    double width_, height_;
    std::vector<Shape> shapes_;
};

// Turns the device-independent bitmap between pos and end into a BMP file in memory and lets Qt's
// BMP reader decode it; it returns a null image when the span is too short or decoding fails.
QImage ReadDib(const QByteArray& data, std::size_t pos, std::size_t end) {
    // Fewer than 41 bytes cannot hold the 40-byte header that the field reads below assume.
    if (end <= pos + 40) return {};
    QByteArray dib = data.mid(static_cast<qsizetype>(pos), static_cast<qsizetype>(end - pos));
    // A DIB is a BMP file without its 14-byte file header.
    auto headerSize = static_cast<std::uint32_t>(static_cast<unsigned char>(dib[0]) |
                                                 static_cast<unsigned char>(dib[1]) << 8);
    auto bitCount = static_cast<unsigned char>(dib[14]) | static_cast<unsigned char>(dib[15]) << 8;
    std::uint32_t colors = static_cast<unsigned char>(dib[32]) | static_cast<unsigned char>(dib[33]) << 8;
    // When no palette count is given, bit counts of 8 or fewer use a full palette: 8 bits gives
    // 256 entries.
    if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
    // Pixels start after the file header, the DIB header and four bytes per palette entry: a
    // 40-byte header at 8 bits gives 14 + 40 + 1024 = 1078.
    std::uint32_t offset = 14 + headerSize + colors * 4;
    QByteArray bmp("BM");
    // The file size field counts the 14 bytes added here.
    std::uint32_t total = 14 + static_cast<std::uint32_t>(dib.size());
    for (int i = 0; i < 4; ++i)
        bmp.append(static_cast<char>((total >> (8 * i)) & 0xFF));
    // Two reserved words of zero come before the pixel offset.
    bmp.append(4, '\0');
    for (int i = 0; i < 4; ++i)
        bmp.append(static_cast<char>((offset >> (8 * i)) & 0xFF));
    bmp.append(dib);
    QImage image;
    image.loadFromData(bmp, "BMP");
    return image;
}

// The placeable header's frame and units, when the file has that header.
struct WmfHeader {
    // Set only for placeable files, from their left, top, right and bottom.
    std::optional<QRectF> bounds;
    // The units per inch of those bounds; a zero in the file keeps the default.
    double unitsPerInch = kTwipsPerInch;
};

// Reads the placeable header, if any, and the standard header; r is left at
// the first record.
WmfHeader ReadHeader(const std::string& name, Reader& r) {
    WmfHeader header;
    // Without the placeable key the read is undone and the standard header is read from byte 0.
    if (r.U32() == kPlaceableKey) {
        r.U16(); // handle
        double left = r.S16(), top = r.S16(), right = r.S16(), bottom = r.S16();
        header.unitsPerInch = r.U16();
        if (header.unitsPerInch <= 0) header.unitsPerInch = kTwipsPerInch;
        r.U32(); // reserved
        // The checksum is read but not checked.
        r.U16(); // checksum
        header.bounds = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    } else {
        r.pos = 0;
    }
    std::uint16_t type = r.U16();
    std::uint16_t headerWords = r.U16();
    // The standard header must give type 1 or 2 and a size of 9 words, the same test IsWmf makes.
    if ((type != 1 && type != 2) || headerWords != 9)
        throw Error("\"" + name + "\" is not a Windows metafile");
    // Skips the rest of the 18-byte standard header; records start right after it.
    r.pos += 14;
    return header;
}

// Plays the records one by one into shapes, keeping what they set (objects,
// the selected pen and brush, the fill mode, the window, the pen position)
// as a device context keeps it.
class RecordPlayer {
public:
    // Keeps a reference to the reader that LoadWmf also moves between records, so the reader must
    // outlive the player.
    explicit RecordPlayer(Reader& r) : r_(r) {}

    // Plays the record of function fn whose parameters start at the reader's
    // position; end is where the record ends.
    void Play(std::uint16_t fn, std::size_t end) {
        // Only a LineTo that directly follows another LineTo extends the earlier line; every other
        // record, MoveTo included, clears the flag first.
        const bool continuesLine = lineOpen_;
        lineOpen_ = false;
        switch (fn) {
        case META_SETWINDOWORG:
            org_ = PointYX();
            break;
        case META_SETWINDOWEXT:
            ext_ = PointYX();
            break;
        case META_SETPOLYFILLMODE:
            // Mode 2 fills by winding; any other value, like the default, fills odd-even.
            fill_ = r_.U16() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case META_CREATEPENINDIRECT:
            CreatePen();
            break;
        case META_CREATEBRUSHINDIRECT:
            CreateBrush();
            break;
        case META_SELECTOBJECT:
            SelectObject(r_.U16());
            break;
        case META_DELETEOBJECT:
            DeleteObject(r_.U16());
            break;
        case META_SAVEDC:
            // Only the pen, brush and fill mode are saved; the window and the pen position are not
            // restored.
            saved_.emplace_back(pen_, brush_, fill_);
            break;
        case META_RESTOREDC:
            // Restores only the most recent save, whatever level the record names; a restore with
            // nothing saved is ignored.
            if (!saved_.empty()) {
                std::tie(pen_, brush_, fill_) = saved_.back();
                saved_.pop_back();
            }
            break;
        case META_MOVETO:
            cur_ = PointYX();
            break;
        case META_LINETO:
            LineTo(continuesLine);
            break;
        case META_POLYGON:
        case META_POLYLINE: {
            Shape s = Make(fn == META_POLYGON ? Shape::Polygon : Shape::Polyline);
            // The point count comes first, then x and y of each point.
            s.polys.push_back(Points(r_.S16()));
            shapes_.push_back(std::move(s));
            break;
        }
        case META_POLYPOLYGON:
            PolyPolygon();
            break;
        case META_ELLIPSE:
        case META_RECTANGLE: {
            Shape s = Make(fn == META_ELLIPSE ? Shape::Ellipse : Shape::Rect);
            s.rect = RectParams();
            shapes_.push_back(std::move(s));
            break;
        }
        case META_ROUNDRECT: {
            // The two leading parameters are dropped, so a rounded rectangle is drawn with square
            // corners.
            r_.S16();
            r_.S16();
            Shape s = Make(Shape::Rect);
            s.rect = RectParams();
            shapes_.push_back(std::move(s));
            break;
        }
        case META_STRETCHDIB:
        case META_DIBSTRETCHBLT:
            StretchDib(fn, end);
            break;
        default:
            break; // records that change nothing we draw
        }
    }

    QPointF WindowOrg() const { return org_; }
    QPointF WindowExt() const { return ext_; }
    // Moves the shapes out, so it belongs after the last record has played.
    std::vector<Shape> TakeShapes() { return std::move(shapes_); }

private:
    // Records give points y first.
    QPointF PointYX() {
        double y = r_.S16(), x = r_.S16();
        return {x, y};
    }
    QPolygonF Points(int n) {
        QPolygonF poly;
        for (int i = 0; i < n; ++i) {
            double x = r_.S16(), y = r_.S16();
            poly << QPointF(x, y);
        }
        return poly;
    }
    QRectF RectParams() {
        // Parameters come bottom, right, top, left; normalizing lets a rectangle given with right
        // less than left still draw.
        double bottom = r_.S16(), right = r_.S16(), top = r_.S16(), left = r_.S16();
        return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    }
    // Each shape copies the pen, brush and fill mode current when its record plays, so later
    // selections do not change it.
    Shape Make(Shape::Kind kind) const { return Shape{kind, pen_, brush_, fill_, {}, {}, {}}; }

    // A new object takes the lowest free slot.
    void AddObject(Obj o) {
        // Slots keep the numbers the file uses, and the table grows only when no deleted slot is
        // free: after objects 0, 1 and 2 are created and 1 is deleted, the next object lands in 1.
        if (freeSlots_.empty()) {
            objects_.emplace_back(std::move(o));
            return;
        }
        objects_[freeSlots_.top()] = std::move(o);
        freeSlots_.pop();
    }
    void CreatePen() {
        std::uint16_t style = r_.U16();
        double width = r_.S16();
        // A second size word is read and dropped.
        r_.S16();
        QColor c = ColorRef(r_.U32());
        Obj o;
        o.kind = Obj::Pen;
        // Style 5 in the low four bits gives no pen; any other style draws a solid pen of the
        // given width and color.
        o.pen = (style & 0x0F) == 5 ? QPen(Qt::NoPen) : QPen(c, width);
        AddObject(o);
    }
    void CreateBrush() {
        std::uint16_t style = r_.U16();
        QColor c = ColorRef(r_.U32());
        Obj o;
        o.kind = Obj::Brush;
        // Style 1 gives no brush; every other style fills solid with the color.
        o.brush = style == 1 ? QBrush(Qt::NoBrush) : QBrush(c);
        AddObject(o);
    }
    void SelectObject(std::uint16_t i) {
        // Indexes that are out of range or deleted are ignored, and an Other entry changes
        // nothing.
        if (i < objects_.size() && objects_[i]) {
            if (objects_[i]->kind == Obj::Pen) pen_ = objects_[i]->pen;
            if (objects_[i]->kind == Obj::Brush) brush_ = objects_[i]->brush;
        }
    }
    void DeleteObject(std::uint16_t i) {
        // Deleting a slot twice frees it once, because the second call finds it empty.
        if (i < objects_.size() && objects_[i]) {
            objects_[i].reset();
            freeSlots_.push(i);
        }
    }

    // Consecutive line records extend one polyline instead of one shape each.
    void LineTo(bool continuesLine) {
        const QPointF to = PointYX();
        if (continuesLine) {
            // Appends to the line made by the LineTo just before, which is still the last shape.
            shapes_.back().polys.front() << to;
        } else {
            Shape s = Make(Shape::Polyline);
            // A new line starts at the pen position, which MoveTo or the last LineTo set.
            s.polys.push_back(QPolygonF({cur_, to}));
            shapes_.push_back(std::move(s));
        }
        cur_ = to;
        lineOpen_ = true;
    }
    void PolyPolygon() {
        // The ring count comes first, then each ring's point count, then all points in ring order.
        int count = r_.S16();
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i)
            sizes.push_back(r_.S16());
        Shape s = Make(Shape::Polygon);
        for (int n : sizes)
            s.polys.push_back(Points(n));
        shapes_.push_back(std::move(s));
    }
    void StretchDib(std::uint16_t fn, std::size_t end) {
        r_.U32(); // raster operation
        // StretchDIB records carry one more word than DIBStretchBlt before the sizes.
        if (fn == META_STRETCHDIB) r_.U16();
        r_.S16(); // source height
        r_.S16(); // source width
        // Two more words are read and dropped; then come the destination height, width, y and x.
        r_.S16();
        r_.S16();
        double h = r_.S16(), w = r_.S16(), y = r_.S16(), x = r_.S16();
        Shape s = Make(Shape::Image);
        s.rect = QRectF(x, y, w, h).normalized();
        // The bitmap runs from the current position to the record's end; an image that fails to
        // decode adds no shape.
        s.image = ReadDib(r_.d, r_.pos, end);
        if (!s.image.isNull()) shapes_.push_back(std::move(s));
    }

    Reader& r_;
    // The object table, indexed by the slot numbers that select and delete records use; an empty
    // optional is a deleted slot.
    std::vector<std::optional<Obj>> objects_;
    // The free slots are kept in a heap so that a file of many objects does
    // not search the table each time.
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freeSlots_;
    // True right after a LineTo, so the next record can tell whether it continues that line.
    bool lineOpen_ = false;
    std::vector<Shape> shapes_;
    // The state before any selection: a black hairline pen and a white brush.
    QPen pen_{Qt::black, 0};
    QBrush brush_{Qt::white};
    Qt::FillRule fill_ = Qt::OddEvenFill;
    // The window origin and extent, which LoadWmf reads after the last record, and the pen
    // position for LineTo.
    QPointF org_{0, 0}, ext_{0, 0}, cur_{0, 0};
    std::vector<std::tuple<QPen, QBrush, Qt::FillRule>> saved_;
};

} // namespace

// Recognizes a metafile from its first bytes only: the placeable key alone is enough, and
// otherwise the standard header must show type 1 or 2 and 9 header words. Data under 18 bytes is
// refused.
bool IsWmf(const QByteArray& data) {
    if (data.size() < 18) return false;
    Reader r{data};
    std::uint32_t key = r.U32();
    if (key == kPlaceableKey) return true;
    r.pos = 0;
    std::uint16_t type = r.U16();
    std::uint16_t headerWords = r.U16();
    return (type == 1 || type == 2) && headerWords == 9;
}

void CheckWmfSize(const std::string& name, std::int64_t bytes) {
    if (bytes <= MaxWmfBytes) return;
    char size[32];
    // A file of 5,242,880 bytes reads as "5.0 MB" against a limit of 4 MB.
    std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
    throw Error("The metafile \"" + name + "\" is too large for a border picture: " + size + ", at most " +
                std::to_string(MaxWmfBytes / (1024 * 1024)) + " MB");
}

std::shared_ptr<QtPicture> LoadWmf(const std::string& name, const QByteArray& data) {
    CheckWmfSize(name, data.size());
    Reader r{data};
    const WmfHeader header = ReadHeader(name, r);
    RecordPlayer player(r);
    // Each record starts with its size in 16-bit words, counting its own 6-byte size and function
    // header, followed by its function; the loop ends at the EOF record or throws.
    while (true) {
        std::size_t start = r.pos;
        std::uint32_t words = r.U32();
        std::uint16_t fn = r.U16();
        // A size under 3 words could not hold the record's own header.
        if (words < 3) throw Error("The metafile \"" + name + "\" has a broken record");
        std::size_t end = start + static_cast<std::size_t>(words) * 2;
        if (end > static_cast<std::size_t>(data.size()))
            throw Error("The metafile \"" + name + "\" is cut short");
        if (fn == META_EOF) break;
        player.Play(fn, end);
        // Jumps to the next record whatever Play read, so unknown records and unread parameters
        // are skipped.
        r.pos = end;
    }

    const std::optional<QRectF>& bounds = header.bounds;
    const QPointF org = player.WindowOrg(), ext = player.WindowExt();
    // The placeable bounds serve when there is no usable window extent; without either, the file
    // has no size.
    QRectF frame = bounds.value_or(QRectF(org, QSizeF(ext.x(), ext.y())).normalized());
    if (!bounds && (ext.x() == 0 || ext.y() == 0)) throw Error("The metafile \"" + name + "\" has no size");
    // With a window extent the drawing's own coordinates span the window.
    if (ext.x() != 0 && ext.y() != 0) frame = QRectF(org, QSizeF(ext.x(), ext.y())).normalized();
    // With bounds, the size is converted from file units: bounds 360 wide at 720 units per inch
    // make half an inch, kTwipsPerInch / 2 twips. Without bounds, window units are taken as twips.
    double widthTwips = bounds ? bounds->width() / header.unitsPerInch * kTwipsPerInch : frame.width();
    double heightTwips = bounds ? bounds->height() / header.unitsPerInch * kTwipsPerInch : frame.height();
    return std::make_shared<WmfPicture>(name, frame, widthTwips, heightTwips, player.TakeShapes());
}

// Every file starts with a window of the given size at origin 0, winding fill, an empty pen in
// slot 0 and a hollow brush in slot 1, so Replace always has these two slots to swap. The extent
// is written height first, as the player reads points y first.
WmfWriter::WmfWriter(int width, int height, int unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
    Record(META_SETWINDOWORG, {0, 0});
    Record(META_SETWINDOWEXT, {static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)});
    Record(META_SETPOLYFILLMODE, {2});
    Record(META_CREATEPENINDIRECT, {5, 0, 0, 0, 0});
    Record(META_SELECTOBJECT, {0});
    Record(META_CREATEBRUSHINDIRECT, {1, 0, 0, 0});
    Record(META_SELECTOBJECT, {1});
}

// A record is its size in words (3 plus the parameters) as two words, low first, then its function
// and its parameters; an ellipse, for example, is 3 + 4 = 7 words.
void WmfWriter::Record(std::uint16_t function, const std::vector<std::int16_t>& params) {
    std::uint32_t words = 3 + static_cast<std::uint32_t>(params.size());
    records_.push_back(static_cast<std::uint16_t>(words & 0xFFFF));
    records_.push_back(static_cast<std::uint16_t>(words >> 16));
    records_.push_back(function);
    for (auto p : params)
        records_.push_back(static_cast<std::uint16_t>(p));
    // The largest record, in words, goes into the standard header.
    maxRecord_ = std::max(maxRecord_, words);
}

// Slot 0 holds the pen, slot 1 the brush: deleting one frees its slot, and
// a new object takes the lowest free slot.
void WmfWriter::Replace(std::int16_t slot, std::uint16_t function, const std::vector<std::int16_t>& params) {
    Record(META_DELETEOBJECT, {slot});
    Record(function, params);
    // Because only these two slots exist, the new object fills the slot just freed, so the select
    // names the same slot.
    Record(META_SELECTOBJECT, {slot});
}

void WmfWriter::Pen(std::uint32_t rgb, int width) {
    // Width 0 writes style 5, which the reader turns into no pen; the color is written as its low
    // word, then its high word.
    Replace(0, META_CREATEPENINDIRECT,
            {static_cast<std::int16_t>(width == 0 ? 5 : 0), static_cast<std::int16_t>(width), 0,
             static_cast<std::int16_t>(rgb & 0xFFFF), static_cast<std::int16_t>(rgb >> 16)});
}

void WmfWriter::Brush(std::uint32_t rgb, bool hollow) {
    // A hollow brush is style 1, which the reader turns into no brush; the last parameter stays
    // zero.
    Replace(1, META_CREATEBRUSHINDIRECT,
            {static_cast<std::int16_t>(hollow ? 1 : 0), static_cast<std::int16_t>(rgb & 0xFFFF),
             static_cast<std::int16_t>(rgb >> 16), 0});
}

void WmfWriter::Polygon(const std::vector<std::pair<int, int>>& points) {
    // The count comes first; each coordinate is written as one word, so it must fit in 16 signed
    // bits.
    std::vector<std::int16_t> params{static_cast<std::int16_t>(points.size())};
    for (auto [x, y] : points) {
        params.push_back(static_cast<std::int16_t>(x));
        params.push_back(static_cast<std::int16_t>(y));
    }
    Record(META_POLYGON, params);
}

void WmfWriter::Polyline(const std::vector<std::pair<int, int>>& points) {
    // The same layout as Polygon, under the polyline function.
    std::vector<std::int16_t> params{static_cast<std::int16_t>(points.size())};
    for (auto [x, y] : points) {
        params.push_back(static_cast<std::int16_t>(x));
        params.push_back(static_cast<std::int16_t>(y));
    }
    Record(META_POLYLINE, params);
}

void WmfWriter::Ellipse(int left, int top, int right, int bottom) {
    // Written bottom, right, top, left, the order that RectParams reads.
    Record(META_ELLIPSE, {static_cast<std::int16_t>(bottom), static_cast<std::int16_t>(right),
                          static_cast<std::int16_t>(top), static_cast<std::int16_t>(left)});
}

// Appends the end record, so drawing calls must come before this, then writes the 22-byte
// placeable header, the 18-byte standard header and the records, all little-endian.
std::vector<std::uint8_t> WmfWriter::Finish() {
    Record(META_EOF, {});
    std::vector<std::uint8_t> out;
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(static_cast<std::uint16_t>(v & 0xFFFF));
        put16(static_cast<std::uint16_t>(v >> 16));
    };
    // Placeable header, with its checksum over the first ten words.
    std::vector<std::uint16_t> ph{0xCDD7,
                                  0x9AC6,
                                  0,
                                  0,
                                  0,
                                  static_cast<std::uint16_t>(width_),
                                  static_cast<std::uint16_t>(height_),
                                  static_cast<std::uint16_t>(unitsPerInch_),
                                  0,
                                  0};
    // The XOR of the ten words before it, stored as the header's last word.
    std::uint16_t sum = 0;
    for (auto w : ph)
        sum ^= w;
    for (auto w : ph)
        put16(w);
    put16(sum);
    // The total file size in words: the 9 words of the standard header plus the records, the end
    // record included.
    std::uint32_t total = 9 + static_cast<std::uint32_t>(records_.size());
    put16(1);
    put16(9);
    put16(0x0300);
    put32(total);
    put16(2); // objects
    put32(maxRecord_);
    put16(0);
    for (auto w : records_)
        put16(w);
    return out;
}

} // namespace tormuna
