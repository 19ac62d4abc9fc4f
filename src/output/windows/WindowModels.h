#pragma once
// What other code reads and writes of a window's controls, held as plain
// data so that pages and generators never touch a widget. The windows bind
// their controls to these models.
#include "common/Array.h"
#include "common/Value.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tormuna {

// A drop-down list: its entries and the chosen one (-1 for none).
struct ListModel {
    std::vector<std::string> Items;
    int ListIndex = -1;
    bool Visible = true;

    int ListCount() const { return static_cast<int>(Items.size()); }
    bool HasChoice() const { return ListIndex >= 0 && ListIndex < ListCount(); }
    std::string Text() const {
        return HasChoice() ? Items[static_cast<std::size_t>(ListIndex)] : std::string();
    }
    void Clear() {
        Items.clear();
        ListIndex = -1;
    }
};

// The preview's page list, its page keys, its year list and the visibility
// of its report controls. Closing the preview unloads it: the next touch
// starts with empty lists.
struct PreviewModel {
    bool Loaded = false;
    ListModel PageList; // page captions; item i goes with PageKeys(i)
    ListModel YearList; // annual years as texts
    bool CmdPrintVisible = true;

    void EnsureLoaded() {
        if (Loaded) return;
        *this = PreviewModel{};
        Loaded = true;
    }
    void Unload() { Loaded = false; }
};

// One person's birth-data inputs on the horoscope form.
struct PersonInputs {
    std::string Name;
    std::string DOB; // "DD-MMM-YYYY"
    std::string TOB; // "HH:MM:SS AM/PM"
    Value ZoneId;    // bound "Country ID"; 0 or empty: nothing chosen
    Value PlaceId;   // bound "Place ID"
    int SexIndex = -1;
    std::string WTC[3]; // sign, hours, minutes of the war-time correction
};

// The horoscope form's inputs that the generators and pages read.
struct HoroscopeInputs {
    bool Loaded = false;
    Array<PersonInputs, 0, 1> Person{};
    int AyanamsaIndex = 0;              // cmbAyanamsa
    int ChartingIndex = 0;              // cmbCharting: 0 North Indian, 1 South Indian
    std::string VFrom;                  // txtVFrom
    std::string VYears;                 // txtVYears
    bool HoroscopeModeSelected = false; // tbMode(0)
    std::string VGraha = "GURU";        // cmbVGraha: the annual chart's planet in bold red
};

// The main window's choices that the rules generator reads, and the texts of
// its native's boxes that the horoscope form takes over.
struct MainWindowInputs {
    Value ZoneId;  // cmbZones(0) bound value
    Value PlaceId; // cmbPlaces(0) bound value
    std::string RahuKetu = "True";

    std::string Name;
    std::string DOB;
    std::string TOB;
    std::string LatLong;
    std::string ZoneText;  // cmbZones(0) as shown
    std::string PlaceText; // cmbPlaces(0) as shown
    std::string Sex;
    std::string WTC[3];
    std::string Ayanamsa;
    std::string Language;
    std::string VFrom;
    std::string VYears;
    std::string Print; // cmbPrint
};

// What the windows supply to code below them that must reach them.
struct WindowHooks {
    // The windows whose zone lists are read again when a zone is added,
    // changed or deleted, by window.
    std::map<const void*, std::function<void()>> ZoneLists;
};

// The window models and hooks, held for the windows that bind them.
struct WindowState {
    PreviewModel Preview;
    HoroscopeInputs Horoscope;
    MainWindowInputs Main;
    WindowHooks Hooks;
};

} // namespace tormuna
