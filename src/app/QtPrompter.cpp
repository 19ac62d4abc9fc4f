#include "app/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace tormuna {

Prompter::Answer QtPrompter::Show(const std::string& text, Buttons buttons, const std::string& title) {
    return Present(text, buttons, title, Icon::None);
}

Prompter::Answer QtPrompter::ShowWithIcon(const std::string& text, Buttons buttons, Icon icon) {
    return Present(text, buttons, "Zorvath", icon);
}

Prompter::Answer QtPrompter::Present(const std::string& text, Buttons buttons, const std::string& title,
                                     Icon icon) {
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        shown = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        shown = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    // The stored texts end their lines with a carriage return and a line feed.
    QString body = QString::fromStdString(text);
    body.replace("\r\n", "\n");
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromStdString(title), body, shown, QApplication::activeWindow());
    // Messages carry names of places, files and people: never markup or links.
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::Ok ? Answer::Ok
                                      : (buttons == Buttons::OkCancel ? Answer::Ok : Answer::Cancel);
    }
}

} // namespace tormuna
