#include "platform/hindi/HindiFont.h"

#include "common/Twips.h"
#include "platform/hindi/HindiCodec.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tormuna {
namespace {

// The installed family that a name stands for: itself, or the face the
// system gives it ("Arial" is Liberation Sans here; Qt lists some aliases,
// "Sans Serif", among its families). Asked for every font a surface draws in;
// the fonts installed do not change while we run.
QString InstalledFamily(const QString& family) {
    static QMutex mutex;
    static QHash<QString, QString> known;
    const QString key = family.toCaseFolded();
    QMutexLocker lock(&mutex);
    if (auto it = known.constFind(key); it != known.constEnd()) return *it;
    const QString real = QFontInfo(QFont(family)).family();
    known.insert(key, real);
    return real;
}

bool FamilyInstalled(const QString& family) {
    return InstalledFamily(family).compare(family, Qt::CaseInsensitive) == 0;
}

QFont MakeFont(const QString& family, double pointSize, const FontRequest& r) {
    QFont font(family);
    font.setPointSizeF(std::max(1.0, pointSize));
    font.setBold(r.bold);
    font.setItalic(r.italic);
    font.setUnderline(r.underline);
    return font;
}

// The first Devanagari family installed with a bold face of its own (Lohit
// has none, and a bold drawn from its regular face prints regular).
QString DevanagariBoldFamily() {
    static const QString family = [] {
        for (const char* name : {"Noto Sans Devanagari", "Lohit Devanagari"}) {
            const QString f = QString::fromLatin1(name);
            if (!FamilyInstalled(f)) continue;
            const QStringList styles = QFontDatabase::styles(f);
            if (std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
                    return QFontDatabase::weight(f, style) >= QFont::Bold;
                }))
                return f;
        }
        return QString();
    }();
    return family;
}

// The Latin families given ours after them, case-folded.
struct Followed {
    QMutex mutex;
    QSet<QString> families;
};
Followed& FollowedFamilies() {
    static Followed followed;
    return followed;
}

} // namespace

QString DevanagariFamily() {
    static const QString family = [] {
        for (const char* name : {"Noto Sans Devanagari", "Lohit Devanagari"}) {
            if (FamilyInstalled(QString::fromLatin1(name))) return QString::fromLatin1(name);
        }
        return QString();
    }();
    return family;
}

ResolvedFont ResolveFont(const FontRequest& request) {
    return ResolveFont(request, FamilyInstalled);
}

ResolvedFont ResolveFont(const FontRequest& request, const std::function<bool(const QString&)>& installed) {
    const QByteArray name = request.family.toUtf8();
    const bool codes = IsHindiCodeFont(std::string_view(name.constData(), name.size()));
    if (!codes || installed(request.family)) {
        QFont font = MakeFont(request.family, request.pointSize, request);
        if (!codes) font.setFamilies(FamiliesWithDevanagari(request.family, request.bold));
        return {font, codes};
    }
    // Without a Devanagari family Qt still falls back to any font with the glyphs.
    const QString family = DevanagariFamily();
    QFont font = MakeFont(family.isEmpty() ? request.family : family,
                          request.pointSize * kDevanagariSizeRatio, request);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(kDevanagariStretch);
    return {font, true, true};
}

QStringList FamiliesWithDevanagari(const QString& family, bool bold) {
    // A bold text names a Devanagari family with a bold face of its own.
    const QString devanagari =
        bold && !DevanagariBoldFamily().isEmpty() ? DevanagariBoldFamily() : DevanagariFamily();
    QStringList families{family};
    if (devanagari.isEmpty()) return families;
    // Qt tries the listed families before the system's, so an alias goes
    // before ours as the face it stands for: listed after it, ours would
    // draw the Latin too.
    const QString installed = InstalledFamily(family);
    if (installed.compare(family, Qt::CaseInsensitive) != 0) families.append(installed);
    if (installed.compare(devanagari, Qt::CaseInsensitive) == 0) return families;
    families.append(devanagari);
    Followed& followed = FollowedFamilies();
    QMutexLocker lock(&followed.mutex);
    followed.families.insert(installed.toCaseFolded());
    return families;
}

bool IsDevanagariFallbackNote(const QString& message) {
    static const QRegularExpression note(
        QStringLiteral("^\\s*OpenType support missing for \"(.+)\", script %1$")
            .arg(static_cast<int>(QChar::Script_Devanagari)));
    const QRegularExpressionMatch found = note.match(message);
    if (!found.hasMatch()) return false;
    Followed& followed = FollowedFamilies();
    QMutexLocker lock(&followed.mutex);
    return followed.families.contains(found.captured(1).toCaseFolded());
}

namespace {

QtMessageHandler earlierMessages = nullptr;

// Qt notes each time it asks a Latin face for Devanagari before it goes on
// to the Devanagari family listed after it; that is the road we chose.
void WithoutDevanagariFallbackNotes(QtMsgType type, const QMessageLogContext& context,
                                    const QString& message) {
    if (type == QtWarningMsg && IsDevanagariFallbackNote(message)) return;
    if (earlierMessages) earlierMessages(type, context, message);
}

} // namespace

void LeaveOutDevanagariFallbackNotes() {
    static const bool installed = [] {
        earlierMessages = qInstallMessageHandler(WithoutDevanagariFallbackNotes);
        return true;
    }();
    (void)installed;
}

void AddDevanagariToDesktopFont() {
    const QString desktop = QGuiApplication::font().family();
    QStringList families = FamiliesWithDevanagari(desktop, false);
    families.removeFirst();
    if (!families.isEmpty()) QFont::insertSubstitutions(desktop, families);
}

QString TextToDraw(const ResolvedFont& font, std::string_view stored) {
    if (font.convertCodes) return QString::fromStdString(CodesToUnicode(stored));
    // An installed Hindi font draws its codes where Windows-1252 puts those characters.
    if (font.codes) return QString::fromStdString(Windows1252ToUtf8(stored));
    return QString::fromUtf8(stored.data(), static_cast<qsizetype>(stored.size()));
}

QSizeF MeasureTwips(const ResolvedFont& font, const QString& drawn, const QPaintDevice& device) {
    const QFontMetricsF metrics(font.font, &device);
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    QString text = drawn;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double height = metrics.height() * static_cast<double>(lines.size());
    return {width * kTwipsPerInch / dpiX, height * kTwipsPerInch / dpiY};
}

} // namespace tormuna
