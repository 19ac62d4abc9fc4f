#include "platform/installation/InstallationIni.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tormuna {

// Qt's INI reader reads the file, so quotes, escapes and a byte-order mark
// mean here what they mean to every other reader of it in the program.
DataPasswords ReadDataPasswords(const std::filesystem::path& iniFile) {
    DataPasswords result;
    result.IniFile = iniFile;
    const QString name = QString::fromStdString(iniFile.string());
    {
        QFile probe(name);
        if (!probe.open(QIODevice::ReadOnly)) {
            result.IniProblem =
                probe.exists() ? "cannot be read (" + probe.errorString().toStdString() + ")" : "is missing";
            return result;
        }
    }
    QSettings ini(name, QSettings::IniFormat);
    (void)ini.value("Data/Password1"); // the first read reads the file
    if (ini.status() == QSettings::AccessError) {
        result.IniProblem = "cannot be read";
        return result;
    }
    if (ini.status() == QSettings::FormatError) {
        result.IniProblem = "is not a settings file Tormuna can read";
        return result;
    }
    std::string* into[] = {&result.Rules, &result.Places, &result.Dictionary};
    for (int n = 1; n <= 3; ++n) {
        const QString key = "Data/Password" + QString::number(n);
        const QVariant value = ini.value(key);
        // A comma outside quotes makes a list, and where the password was split is lost.
        if (value.typeId() == QMetaType::QStringList) {
            result.IniProblem += (result.IniProblem.empty() ? "" : "; ") +
                                 std::string("gives [Data] Password") + std::to_string(n) +
                                 " with a comma outside quotes (write it in double quotes)";
            continue;
        }
        *into[n - 1] = value.toString().toStdString();
    }
    return result;
}

std::shared_ptr<DataFiles> OpenDataFiles(const DataFileLocations& where, Prompter* prompt) {
    return DataFiles::Open(where, ReadDataPasswords(InstallationIniPath(where)), prompt);
}

void OpenDataFiles(DataFileHandles& h, const DataFileLocations& where, Prompter* prompt) {
    auto files = OpenDataFiles(where, prompt);
    h.Files = files;
    h.TextTables = files.get();
}

} // namespace tormuna
