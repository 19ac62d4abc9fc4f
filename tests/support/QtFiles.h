#pragma once
// Files that a test writes before the code under test reads or replaces them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace tormuna::testing {

// Whether the file now holds exactly these bytes.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in the root folder, hidden and system entries too.
inline QStringList RootEntries() {
    return QDir("/").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The root folder's entries now, after a run that should have made nothing
// there. A runtime folder of Qt's that a fault made as the superuser is
// removed again, so that the next run is seen making it too.
inline QStringList RootEntriesAfter(const QStringList& before) {
    const QStringList now = RootEntries();
    for (const QString& made : now)
        if (!before.contains(made) && made.startsWith("runtime-")) QDir("/").rmdir(made);
    return now;
}

} // namespace tormuna::testing
