/*
 * Owns at most one horoscope form at a time through a guarded pointer. Touch loads a form when
 * none is held, and Load wires the form's callbacks to this host before the form's own load runs.
 * A form that closes clears the pointer itself, so the next Touch builds a fresh one.
 */
#include "horoscope/HoroscopeFormHost.h"

#include "horoscope/HoroscopeForm.h"

namespace tormuna {

HoroscopeFormHost::HoroscopeFormHost(Session& s, DataFileLocations where, std::filesystem::path settingsFile,
                                     QWidget* owner)
    : s_(s), where_(std::move(where)), settingsFile_(std::move(settingsFile)), owner_(owner) {}

HoroscopeFormHost::~HoroscopeFormHost() {
    // QPointer reads null once the form is gone, so a form already deleted is not deleted again.
    delete form_.data();
}

HoroscopeForm* HoroscopeFormHost::Form() const {
    return form_.data();
}

HoroscopeForm& HoroscopeFormHost::Touch() {
    if (!form_) Load();
    return *form_;
}

void HoroscopeFormHost::Load() {
    auto* form = new HoroscopeForm(s_, where_, settingsFile_, owner_);
    form_ = form;
    // A closed form may still be on the stack of its own handler: it goes
    // when the event loop comes back.
    form->Unloaded = [this, form] {
        // Clears the pointer only while it still refers to this form, not to a newer one loaded
        // since.
        if (form_ == form) form_ = nullptr;
        form->deleteLater();
    };
    form->PreviewMenus = PreviewMenus();
    form->ShowAbout = [this] {
        if (ShowAbout) ShowAbout();
    };
    if (Configure) Configure(*form);
    try {
        form->Form_Load();
    } catch (...) {
        form_ = nullptr;
        delete form;
        s_.Horoscope.Loaded = false;
        throw;
    }
}

PreviewActions HoroscopeFormHost::PreviewMenus() {
    return {[this] {
                Unload();
                if (MainWindow.EditData) MainWindow.EditData();
            },
            [this] {
                if (MainWindow.ConfirmExit) MainWindow.ConfirmExit();
            }};
}

void HoroscopeFormHost::Unload() {
    if (form_) form_->done(0);
    s_.Horoscope.Loaded = false;
}

} // namespace tormuna
