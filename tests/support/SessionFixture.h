#pragma once
// A session on the real data files of the program folder, with the user's
// places copy and settings in temporary folders, messages caught and a fixed
// today, as the window and report tests start from.
#include "RecordingPrompter.h"
#include "platform/core/Clock.h"
#include "platform/db/DataFiles.h"
#include "session/Session.h"

#include <QSettings>
#include <QTemporaryDir>

namespace tormuna::testing {

struct ProgramSession {
    QTemporaryDir userDir;
    QTemporaryDir configDir;
    Session s;
    RecordingPrompter prompt;
    FixedClock today{{2030, 6, 1}, {14, 5, 9}};
    DataFileLocations where;

    ProgramSession() {
        // Settings a test stores must not reach the user's, nor the next test.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
        where = {TORMUNA_PROGRAM_DIR, userDir.path().toStdString()};
        s.Prompt = &prompt;
        s.Time = &today;
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;
};

} // namespace tormuna::testing
