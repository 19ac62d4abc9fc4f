#pragma once
// Keeps the horoscope form loaded between touches: the first touch of one
// of its controls loads it, closing it unloads it, and the next touch loads
// a fresh form.
#include "session/Session.h"
#include "platform/db/DataFiles.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace tormuna {

class frmMain;

class HoroscopeFormHost {
public:
    // Fills the session's hooks that load and unload the form.
    HoroscopeFormHost(Session& s, DataFileLocations where, QWidget* owner);
    ~HoroscopeFormHost();
    HoroscopeFormHost(const HoroscopeFormHost&) = delete;
    HoroscopeFormHost& operator=(const HoroscopeFormHost&) = delete;

    // The loaded form, loading it first when it is not.
    frmMain& Touch();
    // The form while it is loaded, else null.
    frmMain* Form() const;

    // Runs on every new form before its load (tests replace its dialogs here).
    std::function<void(frmMain&)> Configure;

private:
    void Load();
    void Unload();

    Session& s_;
    DataFileLocations where_;
    QWidget* owner_;
    QPointer<frmMain> form_;
};

} // namespace tormuna
