#include "platform/widgets/FileDialogs.h"
#include "ModalWatch.h"
#include "QtFiles.h"

#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tormuna;
using namespace tormuna::testing;

namespace {} // namespace

// A file's type is named from its name: the contents, which may be a pipe's
// or /proc/kmsg's that never end, are not looked at.
TEST(FileDialogsTest, IconsAndTypesComeFromWhatAFileIsNotFromItsContents) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath("chart"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0')));
    ASSERT_TRUE(WriteBytes(dir.filePath("Asha.ZVB"), "%PDF-1.4\n"));
    ASSERT_EQ(mkfifo(dir.filePath("pipe").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct {
        const char* name;
        QString type;
    } cases[] = {
        {"chart", "File"},
        {"Asha.ZVB", "ZVB File"},
        {"pipe", "Special File"},
        {"folder", "Folder"},
    };
    const FileKindIconProvider& icons = FileKindIcons();
    for (const auto& c : cases) {
        const QFileInfo info(dir.filePath(c.name));
        EXPECT_EQ(icons.type(info), c.type) << c.name;
        EXPECT_FALSE(icons.icon(info).isNull()) << c.name;
    }
    EXPECT_EQ(icons.type(QFileInfo("/")), "Drive");
}

// The dialogs Qt opens by itself (the print dialog's file) and file models
// inside a window get the provider too, before the window shows a folder.
TEST(FileDialogsTest, EveryFileDialogAndFileModelOfTheProgramGetsTheProvider) {
    GuardFileDialogs(*qApp);
    QTemporaryDir dir;
    bool looked = false;
    ModalWatch watch(LookThenClose([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->iconProvider(), &FileKindIcons());
        looked = true;
    }));
    EXPECT_TRUE(QFileDialog::getSaveFileName(nullptr, "Print To File", dir.filePath("out.pdf")).isEmpty());
    EXPECT_TRUE(looked);
    EXPECT_TRUE(QApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

    QDialog window;
    auto* completer = new QCompleter(&window);
    auto* files = new QFileSystemModel(completer);
    completer->setModel(files);
    window.show();
    EXPECT_EQ(files->iconProvider(), &FileKindIcons());
}

// The program's own dialogs have the provider from the start, and offer the
// folder and file they are given.
TEST(FileDialogsTest, AskFileNameStartsWithTheProviderInTheFolderGiven) {
    QTemporaryDir dir;
    for (const FileDialogMode mode : {FileDialogMode::Save, FileDialogMode::Open}) {
        bool looked = false;
        ModalWatch watch(LookThenClose([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->iconProvider(), &FileKindIcons());
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
            EXPECT_EQ(dialog->acceptMode(),
                      mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            looked = true;
        }));
        EXPECT_TRUE(
            AskFileName(nullptr, mode, "Save", dir.filePath("Ravi"), "Zorvath Data Files (*.ZVB)").isEmpty());
        EXPECT_TRUE(looked);
    }
}
