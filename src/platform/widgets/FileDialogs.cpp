/*
 * Gives Qt's file dialogs and file models an icon provider that judges a file only by its kind and
 * name. FileKindIconProvider answers icons and type names from QFileInfo flags, and FileKindIcons
 * holds its single instance. AskFileName builds a non-native dialog with that instance already
 * set. GuardFileDialogs installs an application-wide filter that hands the same instance to
 * dialogs and models Qt creates on its own, as their window is polished.
 */
#include "platform/widgets/FileDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStyle>

namespace tormuna {

namespace {

// The icons come from whatever style the application has when the call is made.
QIcon Standard(QStyle::StandardPixmap pixmap) {
    return QApplication::style()->standardIcon(pixmap);
}

// Hands the provider to the file dialogs and file models of each window as
// it is first polished: before it shows a folder the user can type.
class FileDialogGuard : public QObject {
public:
    using QObject::QObject;

protected:
    // Only a top-level window's Polish is acted on; findChildren searches the whole window, so
    // models nested in its widgets are reached too. The provider is set only where it differs, and
    // returning false lets every event go on to its target unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                if (dialog->iconProvider() != &FileKindIcons()) dialog->setIconProvider(&FileKindIcons());
            for (QFileSystemModel* model : watched->findChildren<QFileSystemModel*>())
                if (model->iconProvider() != &FileKindIcons()) model->setIconProvider(&FileKindIcons());
        }
        return false;
    }
};

} // namespace

QIcon FileKindIconProvider::icon(IconType type) const {
    switch (type) {
    case Computer:
        return Standard(QStyle::SP_ComputerIcon);
    case Desktop:
        return Standard(QStyle::SP_DesktopIcon);
    case Trashcan:
        return Standard(QStyle::SP_TrashIcon);
    case Network:
        return Standard(QStyle::SP_DriveNetIcon);
    case Drive:
        return Standard(QStyle::SP_DriveHDIcon);
    case Folder:
        return Standard(QStyle::SP_DirIcon);
    case File:
        break;
    }
    return Standard(QStyle::SP_FileIcon);
}

// A link to a folder counts as a folder here, since QFileInfo::isDir follows links, and it gets
// the folder-link icon.
QIcon FileKindIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return Standard(info.isSymLink() ? QStyle::SP_DirLinkIcon : QStyle::SP_DirIcon);
    return Standard(info.isSymLink() ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
}

// A dangling link is neither file nor folder and reads as "Shortcut"; "notes.txt" gives "txt File"
// and "README" gives "File".
QString FileKindIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return QStringLiteral("Drive");
    if (info.isDir()) return QStringLiteral("Folder");
    if (info.isFile()) return info.suffix().isEmpty() ? QStringLiteral("File") : info.suffix() + " File";
    if (info.isSymLink()) return QStringLiteral("Shortcut");
    return QStringLiteral("Special File"); // a pipe, a socket or a device
}

FileKindIconProvider& FileKindIcons() {
    // Built on first use and kept for the program's life; the guard compares providers against
    // this one address.
    static FileKindIconProvider provider;
    return provider;
}

QString AskFileName(QWidget* owner, FileDialogMode mode, const QString& title, const QString& name,
                    const QString& filter) {
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&FileKindIcons());
    const bool save = mode == FileDialogMode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A folder name opens that folder; a file name opens its folder with the name filled in. A
    // relative name resolves against the current directory, and an empty name leaves Qt's starting
    // folder.
    if (const QFileInfo offered(name); !name.isEmpty() && offered.isDir()) {
        dialog.setDirectory(offered.absoluteFilePath());
    } else if (!name.isEmpty()) {
        dialog.setDirectory(offered.absolutePath());
        dialog.selectFile(offered.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

void GuardFileDialogs(QApplication& app) {
    // A desktop's own dialog would show its own icons, read as it likes.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    app.installEventFilter(new FileDialogGuard(&app));
}

} // namespace tormuna
