/*
 * Sets up the application: its name, desktop id and icon, the guard on file dialogs, and the
 * Devanagari font handling. It also wraps each event dispatch so that an exception a handler
 * throws is reported instead of ending the program. Reports go to the session's prompter once
 * SetSession has given a session with a Prompt; otherwise they go to standard error.
 */
#include "app/Application.h"

#include "platform/core/Prompter.h"
#include "platform/hindi/HindiFont.h"
#include "platform/widgets/FileDialogs.h"
#include "session/Session.h"

#include <QIcon>

#include <cstdio>

namespace tormuna {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Tormuna");
    setDesktopFileName("tormuna");
    setWindowIcon(QIcon(":/tormuna.svg"));
    GuardFileDialogs(*this);
    AddDevanagariToDesktopFont();
    LeaveOutDevanagariFallbackNotes();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("An unexpected error occurred.");
    }
    // After a reported error, the event counts as not handled.
    return false;
}

void Application::ReportError(const std::string& text) {
    if (session_ && session_->Prompt)
        session_->Prompt->Show(text);
    else
        std::fprintf(stderr, "tormuna: %s\n", text.c_str());
}

DataFileLocations Application::Locations() {
    // The program folder comes from the executable's own path.
    return {applicationDirPath().toStdString(), DefaultUserDataDir()};
}

} // namespace tormuna
