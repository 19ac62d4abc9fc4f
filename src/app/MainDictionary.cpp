// The dictionary command: the preview in dictionary mode.
#include "app/frmZorvath.h"

#include "report/prPreview.h"

namespace tormuna {

void frmZorvath::lblDic_Click() {
    prPreview preview(s_, this);
    preview.Actions = horoscope_->PreviewMenus();
    preview.EnterDictionaryMode();
    ShowPreview(preview);
    // The command ends with the preview closed and unloaded.
    preview.reject();
}

} // namespace tormuna
