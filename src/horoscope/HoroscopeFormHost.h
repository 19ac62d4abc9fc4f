#pragma once
// Keeps the horoscope form loaded between touches: the first touch of one
// of its controls loads it, closing it unloads it, and the next touch loads
// a fresh form.
#include "platform/db/DataFiles.h"
#include "report/PreviewWindow.h"
#include "session/Session.h"

#include <QPointer>

#include <filesystem>
#include <functional>

class QWidget;

namespace tormuna {

class HoroscopeForm;

class HoroscopeFormHost {
public:
    // settingsFile: the settings file every load of the form reads.
    HoroscopeFormHost(Session& s, DataFileLocations where, std::filesystem::path settingsFile,
                      QWidget* owner);
    ~HoroscopeFormHost();
    HoroscopeFormHost(const HoroscopeFormHost&) = delete;
    HoroscopeFormHost& operator=(const HoroscopeFormHost&) = delete;

    // The loaded form, loading it first when it is not.
    HoroscopeForm& Touch();
    // The form while it is loaded, else null.
    HoroscopeForm* Form() const;

    // Runs on every new form before its load (tests replace its dialogs here).
    std::function<void(HoroscopeForm&)> Configure;

    // What the main window does after a preview's "Edit Data" (the form is
    // unloaded first) and on its "Exit", and the About box of the form's Help.
    PreviewActions MainWindow;
    std::function<void()> ShowAbout;
    // The menus of a preview over the form or the main window.
    PreviewActions PreviewMenus();

    // Closes the form when it is loaded; the next touch loads a fresh one.
    void Unload();

private:
    void Load();

    Session& s_;
    DataFileLocations where_;
    std::filesystem::path settingsFile_;
    QWidget* owner_;
    QPointer<HoroscopeForm> form_;
};

} // namespace tormuna
