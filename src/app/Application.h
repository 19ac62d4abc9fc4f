#pragma once
// The application object: the one error boundary around every event, and
// where the program's folders are.
#include "platform/db/DataFiles.h"
#include "platform/widgets/WaitCursor.h"

#include <QApplication>

namespace tormuna {

struct Session;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Errors that escape a handler are shown through the session's prompter.
    void SetSession(Session* s) { session_ = s; }

    bool notify(QObject* receiver, QEvent* event) override;

    // The program folder (the executable's) and the user's data folder.
    static DataFileLocations Locations();

    // Shows an error that no handler took: a message box, and the program goes on.
    void ReportError(const std::string& text);

private:
    Session* session_ = nullptr;
    LockWaitCursor waitCursor_;
};

} // namespace tormuna
