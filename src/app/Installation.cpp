/*
 * Reads installation texts from the [Installation] group of tormuna.ini in the program folder.
 * MakerLinks reads its web and mail addresses once, at construction, and hands them to OpenUrl
 * only after checking them.
 */
#include "app/Installation.h"

#include "output/SettingsStore.h"
#include "platform/widgets/ErrorBoundary.h"
#include "session/Session.h"

#include <QDesktopServices>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

namespace tormuna {

QString InstallationText(const DataFileLocations& where, const char* key, const QString& fallback) {
    // The INI file is opened again for each read, so every text reflects the file as it is at that
    // moment.
    QSettings ini(QString::fromStdString((where.ProgramDir / "tormuna.ini").string()), QSettings::IniFormat);
    return StoredText(ini, QString("Installation/") + key, fallback);
}

QString InstallationPicture(const DataFileLocations& where, const char* key) {
    const QString name = InstallationText(where, key);
    if (name.isEmpty()) return {};
    // The name is joined to the Images folder exactly as written in the file.
    return QString::fromStdString((where.ProgramDir / "Images").string()) + "/" + name;
}

MakerLinks::MakerLinks(const DataFileLocations& where)
    : Web(InstallationText(where, "Web", "https://www.example.org/")),
      Mail(InstallationText(where, "Mail", "info@example.org")),
      OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void MakerLinks::OpenWebPage(Session& s) const {
    // StrictMode rejects an address with invalid characters instead of silently correcting it.
    const QUrl url(Web, QUrl::StrictMode);
    // Only a web address leaves the program: the setting cannot start a local program.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
        Tell(s, "The web page address of the installation is not valid: " + Web.toStdString());
        return;
    }
    if (!OpenUrl(url)) Tell(s, "No web browser could open " + Web.toStdString());
}

void MakerLinks::ComposeMail(const QString& subject, const QString& note) const {
    try {
        QUrl url;
        url.setScheme("mailto");
        url.setPath(Mail);
        QUrlQuery query;
        // An & left as it is would split the query item in two and cut the subject or body short.
        query.addQueryItem("subject", QString(subject).replace('&', "%26"));
        if (!note.isEmpty()) query.addQueryItem("body", QString(note).replace('&', "%26"));
        url.setQuery(query);
        // An empty address, or a URL that Qt rejects, opens nothing and reports nothing.
        if (Mail.isEmpty() || !url.isValid()) return;
        OpenUrl(url);
    } catch (const std::exception&) {
    }
}

} // namespace tormuna
