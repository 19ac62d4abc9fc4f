#pragma once
// Files that a test writes before the code under test reads or replaces them.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace tormuna::testing {

// Whether the file now holds exactly these bytes.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace tormuna::testing
