#pragma once
// File dialogs that never block on a file. Qt's own icon provider reads the
// start of each file it shows to name its type, and a read of /proc/kmsg, a
// pipe or a device waits for ever on the main thread.
#include <QAbstractFileIconProvider>

class QApplication;
class QWidget;

namespace tormuna {

// Icons and type names from what a file is (folder, file, link, drive) and
// its name only; a file's contents are never opened.
class FileKindIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// The one provider that every file dialog and file model of the program uses.
FileKindIconProvider& FileKindIcons();

// Every file dialog the application opens, its own and those Qt opens for it
// (the print dialog's file), is Qt's dialog, and it and every file model in
// a window get FileKindIcons() before the window is first shown.
void GuardFileDialogs(QApplication& app);

enum class FileDialogMode { Open, Save };

// A file chosen in Qt's file dialog, which has FileKindIcons() before it looks
// at any folder; `name` is the folder, or the file to offer in its folder.
// Empty when cancelled. A save asks before replacing a file.
QString AskFileName(QWidget* owner, FileDialogMode mode, const QString& title, const QString& name,
                    const QString& filter);

} // namespace tormuna
