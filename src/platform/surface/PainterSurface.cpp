#include "platform/surface/PainterSurface.h"

#include "common/Error.h"
#include "common/Twips.h"
#include "platform/files/SaveFile.h"
#include "platform/files/ScratchSweep.h"
#include "platform/hindi/HindiFont.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace tormuna {

namespace {
std::shared_ptr<const FontMapper>& CurrentMapper() {
    static std::shared_ptr<const FontMapper> mapper = std::make_shared<FontMapper>();
    return mapper;
}

// Metric-compatible free fonts for the fonts the pages name.
QString FamilyFor(const std::string& name) {
    if (name == "Arial" || name == "MS Sans Serif") return QStringLiteral("Liberation Sans");
    if (name == "Arial Narrow") return QStringLiteral("Liberation Sans Narrow");
    return QString::fromStdString(name);
}

} // namespace

namespace {
FontRequest Request(const std::string& name, double points, bool bold, bool underline) {
    FontRequest r;
    r.family = FamilyFor(name);
    r.pointSize = points > 0 ? points : 1;
    r.bold = bold;
    r.underline = underline;
    return r;
}

// How a font reads its texts (UTF-8 or Hindi codes, converted or not); asked
// of the font database once per name.
ResolvedFont Reading(const std::string& name) {
    static std::map<std::string, ResolvedFont> known;
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, ResolveFont(Request(name, 10, false, false))).first;
    return it->second;
}
} // namespace

QFont FontMapper::Font(const std::string& name, double points, bool bold, bool underline) const {
    return ResolveFont(Request(name, points, bold, underline)).font;
}

QString FontMapper::Text(const std::string& fontName, std::string_view text) const {
    return TextToDraw(Reading(fontName), text);
}

const FontMapper& FontMapper::Current() {
    return *CurrentMapper();
}

const QFont& PainterSurface::CurrentFont() {
    if (!fontValid_) {
        font_ = FontMapper::Current().Font(FontName(), FontSize(), FontBold(), FontUnderline());
        fontValid_ = true;
    }
    return font_;
}

// A page measures the same words many times over, and shaping them is the
// dearest part of its work, so each surface keeps what it measured in each
// font. The surface's device never changes, so the font and the text drawn
// are the whole key.
struct PainterSurface::FontMeasures {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
    QHash<QString, QRectF> inks;
};

PainterSurface::PainterSurface(double dpi) : dpi_(dpi) {}

PainterSurface::~PainterSurface() = default;

PainterSurface::FontMeasures& PainterSurface::Measures() {
    const QFont& font = CurrentFont();
    if (measured_ && measured_->font == font && measured_->font.families() == font.families())
        return *measured_;
    measured_ = nullptr;
    for (const auto& m : measures_)
        if (m->font == font && m->font.families() == font.families()) measured_ = m.get();
    if (!measured_) {
        // A preview open for a long time sees many settings; what it keeps stays small.
        if (measures_.size() >= 64) measures_.clear();
        measures_.push_back(
            std::make_unique<FontMeasures>(FontMeasures{font, QFontMetricsF(font, &Device()), {}, {}}));
        measured_ = measures_.back().get();
    }
    // Sharing the font's data makes the next comparison a pointer's.
    measured_->font = font;
    if (measured_->widths.size() + measured_->inks.size() > 20000) {
        measured_->widths.clear();
        measured_->inks.clear();
    }
    return *measured_;
}

double PainterSurface::TextWidth(std::string_view text) {
    FontMeasures& m = Measures();
    const QString drawn = FontMapper::Current().Text(FontName(), text);
    auto it = m.widths.constFind(drawn);
    if (it == m.widths.cend()) it = m.widths.insert(drawn, Twips(m.metrics.horizontalAdvance(drawn)));
    return *it;
}

double PainterSurface::TextHeight(std::string_view text) {
    auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return Twips(Measures().metrics.height() * static_cast<double>(lines));
}

QPainterPath PainterSurface::TextOutline(std::string_view text) {
    // As shaped and placed on this device: Qt's tight bounding box leaves out
    // the vowel signs that shaping hangs above and below a Devanagari letter,
    // some 50 twips each way in a chart.
    const QString drawn = FontMapper::Current().Text(FontName(), text);
    QTextLayout layout(drawn, CurrentFont(), &Device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPainterPath outline;
    if (!line.isValid()) return outline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outline.addPath(font.pathForGlyph(glyphs[i]).translated(at[i]));
    }
    // DrawText puts the baseline one ascent below the print position.
    const double baseline = QFontMetricsF(CurrentFont(), &Device()).ascent() - line.ascent();
    QTransform toTwips;
    toTwips.scale(Twips(1), Twips(1));
    toTwips.translate(0, baseline);
    return toTwips.map(outline);
}

Surface::Ink PainterSurface::TextInk(std::string_view text) {
    FontMeasures& m = Measures();
    const QString drawn = FontMapper::Current().Text(FontName(), text);
    auto it = m.inks.constFind(drawn);
    if (it == m.inks.cend()) it = m.inks.insert(drawn, TextOutline(text).boundingRect());
    // Blanks have no outline, whatever box their metrics give.
    const QRectF& ink = *it;
    if (ink.isEmpty()) return {};
    return {ink.left(), ink.top(), ink.width(), ink.height()};
}

void PainterSurface::DrawText(double x, double y, std::string_view text) {
    if (text.empty()) return;
    QPainter& p = Painter();
    const QFont& f = CurrentFont();
    p.setFont(f);
    QFontMetricsF fm(f, &Device());
    QString s = FontMapper::Current().Text(FontName(), text);
    QPointF topLeft(Px(x), Px(y + SheetTop()));
    if (!FontTransparent())
        p.fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(s), fm.height())), Qt::white);
    auto c = ForeColor();
    p.setPen(QColor(c.r, c.g, c.b));
    p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), s);
}

void PainterSurface::Line(double x1, double y1, double x2, double y2) {
    QPainter& p = Painter();
    auto c = ForeColor();
    // Line widths are pixels of a 96-dpi screen; keep their physical size on any device.
    QPen pen(QColor(c.r, c.g, c.b), std::max(1.0, DrawWidth() * Dpi() / 96.0));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(Px(x1), Px(y1 + SheetTop())), QPointF(Px(x2), Px(y2 + SheetTop())));
}

void PainterSurface::FillPolygon(const std::vector<PagePoint>& corners) {
    QPolygonF shape;
    for (const PagePoint& c : corners)
        shape << QPointF(Px(c.x), Px(c.y + SheetTop()));
    QPainter& p = Painter();
    const auto c = ForeColor();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(c.r, c.g, c.b));
    p.drawPolygon(shape);
    p.restore();
}

void PainterSurface::PaintPicture(const Picture& picture, double x, double y, double width, double height) {
    const auto* qp = dynamic_cast<const QtPicture*>(&picture);
    if (!qp) throw Error("The picture \"" + picture.Name() + "\" cannot be painted here");
    QPainter& p = Painter();
    p.save();
    qp->Paint(p, QRectF(Px(x), Px(y + SheetTop()), Px(width), Px(height)));
    p.restore();
}

ImageSurface::ImageSurface(double widthTwips, double heightTwips, double dpi, QColor background)
    : PainterSurface(dpi), background_(background), sheetHeightTwips_(heightTwips) {
    int w = static_cast<int>(widthTwips * dpi / kTwipsPerInch + 0.5);
    int h = static_cast<int>(heightTwips * dpi / kTwipsPerInch + 0.5);
    sheetHeightPx_ = std::max(h, 1);
    image_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    image_.fill(background_);
}

ImageSurface::~ImageSurface() {
    if (painter_.isActive()) painter_.end();
}

QPainter& ImageSurface::Painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }
    return painter_;
}

const QImage& ImageSurface::Image() {
    if (painter_.isActive()) painter_.end();
    return image_;
}

void ImageSurface::Cls() {
    if (painter_.isActive()) painter_.end();
    if (sheet_ > 0) {
        QImage one(image_.width(), sheetHeightPx_, image_.format());
        one.setDotsPerMeterX(image_.dotsPerMeterX());
        one.setDotsPerMeterY(image_.dotsPerMeterY());
        image_ = std::move(one);
        sheet_ = 0;
    }
    image_.fill(background_);
    SetCurrentX(0);
    SetCurrentY(0);
}

void ImageSurface::NewPage() {
    if (painter_.isActive()) painter_.end();
    QImage taller(image_.width(), image_.height() + sheetHeightPx_, image_.format());
    taller.setDotsPerMeterX(image_.dotsPerMeterX());
    taller.setDotsPerMeterY(image_.dotsPerMeterY());
    taller.fill(background_);
    {
        QPainter copy(&taller);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(taller);
    ++sheet_;
    SetCurrentX(0);
    SetCurrentY(0);
}

PrinterSurface::PrinterSurface(QPrinter& printer) : PainterSurface(printer.resolution()), printer_(printer) {
    printer_.setFullPage(true);
    // The PDF writer takes a full disk for success and leaves the file cut
    // short, so the pages go to a scratch file first.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        // A file that cannot take the pages is refused before they are drawn.
        CheckWritable(printer_.outputFileName().toStdString());
        // Not QDir::tempPath(): for a TMPDIR that is missing it gives "", and
        // the scratch would go to the root folder.
        const std::filesystem::path temp = TemporaryFolder();
        ClearLeftOverPages(temp);
        scratch_ = std::make_unique<PagesScratch>(temp);
        pdfFile_ = printer_.outputFileName();
        printer_.setOutputFileName(ScratchFile(PagesFile));
    }
}

PrinterSurface::~PrinterSurface() {
    if (painter_.isActive()) painter_.end();
    if (scratch_) printer_.setOutputFileName(pdfFile_);
}

QString PrinterSurface::ScratchFile(const char* name) const {
    return QString::fromStdString((scratch_->Path() / name).string());
}

QPaintDevice& PrinterSurface::Device() {
    return printer_;
}

std::string PrinterSurface::PagesFailure(const std::string& what) const {
    if (!scratch_) return what;
    // The PDF writer keeps its reason to itself; a write beside its file
    // meets the same disk and tells it.
    const std::string probe = ScratchFile(PagesProbeFile).toStdString();
    int error = 0;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
    } else {
        const std::string block(64 * 1024, '\0');
        for (std::size_t done = 0; done < block.size() && error == 0;) {
            const ssize_t n = ::write(fd, block.data() + done, block.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                error = n < 0 ? errno : ENOSPC;
            else
                done += static_cast<std::size_t>(n);
        }
        if (error == 0 && ::fsync(fd) != 0) error = errno;
        ::close(fd);
        ::unlink(probe.c_str());
    }
    return what + ": cannot write " + printer_.outputFileName().toStdString() + ": " +
           (error != 0 ? std::strerror(error) : "the PDF writer stopped");
}

QPainter& PrinterSurface::Painter() {
    if (ended_) throw Error("The print job has ended");
    if (!painter_.isActive()) {
        if (!painter_.begin(&printer_)) throw Error(PagesFailure("The printer could not be opened"));
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    return painter_;
}

void PrinterSurface::NewPage() {
    Painter();
    if (!printer_.newPage()) throw Error(PagesFailure("The printer could not start a new page"));
    ++page_;
    SetCurrentX(0);
    SetCurrentY(0);
}

bool PrinterSurface::EndDoc() {
    if (ended_) return true;
    ended_ = true;
    if (!painter_.isActive()) return true;
    const bool ended = painter_.end() && printer_.printerState() != QPrinter::Error;
    if (!scratch_) return ended;
    if (!ended) throw Error(PagesFailure("The pages could not be finished"));
    QFile pages(printer_.outputFileName());
    const QByteArray pdf = pages.open(QIODevice::ReadOnly) ? pages.readAll() : QByteArray();
    // A PDF ends with its end-of-file marker; without it the scratch disk filled up.
    if (!pdf.right(32).contains("%%EOF")) throw Error(PagesFailure("The pages were cut short"));
    printer_.setOutputFileName(pdfFile_);
    WriteWholeFile(pdfFile_.toStdString(),
                   std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    return true;
}

} // namespace tormuna
