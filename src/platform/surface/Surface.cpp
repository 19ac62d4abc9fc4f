#include "platform/surface/Surface.h"

namespace tormuna {

void Surface::SetFontName(std::string name) {
    if (name == fontName_) return;
    fontName_ = std::move(name);
    FontChanged();
}

void Surface::SetFontSize(double points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    FontChanged();
}

void Surface::SetFontBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    FontChanged();
}

void Surface::SetFontUnderline(bool on) {
    if (on == underline_) return;
    underline_ = on;
    FontChanged();
}

void Surface::Print(std::string_view text, bool lineEnd) {
    DrawText(x_, y_, text);
    if (lineEnd) {
        y_ += TextHeight(text);
        x_ = 0;
    } else {
        x_ += TextWidth(text);
    }
}

} // namespace tormuna
