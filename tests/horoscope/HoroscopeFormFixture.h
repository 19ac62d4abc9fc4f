#pragma once
// A session on the real data files, with the user's places copy and
// settings in temporary folders, a fixed today and the main window's
// start-up choices in its model.
#include "SessionFixture.h"
#include "horoscope/HoroscopeForm.h"
#include "horoscope/HoroscopeFormHost.h"
#include "output/SettingsStore.h"
#include "platform/installation/InstallationIni.h"
#include "report/PreviewWindow.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

namespace tormuna::testing {

constexpr int IndiaId = 119;
constexpr int DelhiId = 11810;
constexpr int NewDelhiId = 13371;
constexpr int NepalId = 178;

struct HoroscopeFormFixture : ProgramSession {
    std::unique_ptr<HoroscopeFormHost> host;

    HoroscopeFormFixture() {
        OpenDataFiles(s, where, s.Prompt);
        auto& m = s.Main;
        m.ZoneText = "India [82E30]";
        m.ZoneId = IndiaId;
        m.PlaceId = DelhiId;
        m.VFrom = "2030";
        m.VYears = "3";
        m.Ayanamsa = "K.P.";
        m.Language = "Hindi";
        host = std::make_unique<HoroscopeFormHost>(s, where, UserSettingsFile(), nullptr);
    }
    ~HoroscopeFormFixture() { host.reset(); }

    HoroscopeForm& Form() { return host->Touch(); }
};

// The entries of a list box, in order.
inline std::vector<std::string> Items(QComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->count(); ++i)
        out.push_back(box->itemText(i).toStdString());
    return out;
}

// A native born in 1990 in Delhi, with the preview's lists caught when it is shown.
struct ReportFixture : HoroscopeFormFixture {
    int shown = 0;
    std::vector<std::string> captions;
    std::vector<std::string> years;
    bool yearsVisible = false;

    HoroscopeForm& Ready() {
        HoroscopeForm& form = Form();
        form.txtName(0)->setText("Asha");
        form.txtDOB(0)->setText("15-Jul-1990");
        form.txtTOB(0)->setText("10:30:00 AM");
        form.ShowPreview = [this](PreviewWindow& preview) {
            ++shown;
            captions = Items(preview.pageList);
            years = Items(preview.yearList);
            yearsVisible = !preview.yearList->isHidden();
        };
        return form;
    }
};

} // namespace tormuna::testing
