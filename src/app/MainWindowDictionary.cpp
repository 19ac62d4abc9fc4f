// The dictionary command: the preview in dictionary mode.
#include "app/MainWindow.h"

#include "report/PreviewWindow.h"

namespace tormuna {

void MainWindow::lblDic_Click() {
    PreviewWindow preview(s_, this);
    preview.Actions = horoscope_->PreviewMenus();
    preview.EnterDictionaryMode();
    ShowPreview(preview);
    // The command ends with the preview closed and unloaded.
    preview.reject();
}

} // namespace tormuna
