// The metafile reader over arbitrary bytes, and the drawing of what it reads.
#include "common/Error.h"
#include "platform/surface/WmfPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The offscreen platform is chosen before the application object exists, so painting needs no
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static, so one application serves every input of the run.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tormuna;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Bytes the reader does not take for a metafile are skipped.
    if (!IsWmf(bytes)) return 0;
    try {
        const auto picture = LoadWmf("fuzz.wmf", bytes);
        // A 64 by 64 white image is the target, and the picture is drawn over all of it.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        picture->Paint(painter, QRectF(0, 0, 64, 64));
    } catch (const Error&) {
    }
    return 0;
}
