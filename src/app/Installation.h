#pragma once
// Texts, addresses and pictures of the installation, from the INI file in
// the program folder, and the maker's web page and enquiry mail.
#include "platform/db/DataFiles.h"

#include <QString>

#include <functional>

class QUrl;

namespace tormuna {

struct Session;

// [Installation] key of tormuna.ini; the fallback when the file or key is missing.
QString InstallationText(const DataFileLocations& where, const char* key, const QString& fallback = {});
// A picture of the installation: a file named by [Installation] key in the
// Images folder; empty when none is named.
QString InstallationPicture(const DataFileLocations& where, const char* key);

// Opens the maker's web page and composes enquiry mails in the user's own
// programs; the mail client shows the message and the user sends it or not.
class MakerLinks {
public:
    explicit MakerLinks(const DataFileLocations& where);

    void OpenWebPage(Session& s) const;
    // Every failure is silent: the user sees the mail client or nothing.
    void ComposeMail(const QString& subject, const QString& note = {}) const;

    QString Web;
    QString Mail;
    // Hands an address to the desktop (QDesktopServices by default); false when nothing opened it.
    std::function<bool(const QUrl&)> OpenUrl;
};

} // namespace tormuna
