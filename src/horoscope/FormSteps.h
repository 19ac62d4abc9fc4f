#pragma once
// Steps that the horoscope form's report and display commands share.
#include "common/Session.h"

#include <string>

namespace tormuna {

class prPreview;

// PlanetKeys(1..13) as the generators store them, LAGNA to PLUTO.
void FillPlanetKeys(Session& s);

// VarshaYear and VarshaYears from the texts of a first-year and a
// number-of-years box. Texts handed over from the main window arrive
// unchecked, so they get the corrections the form's own boxes make when
// they lose the focus: a first year of 1900 or less is this year, fewer
// than one year is one.
void SetAnnualYears(Session& s, const std::string& firstYear, const std::string& years);

// The first page and then the first year chosen in the preview, each
// drawing the page as a choice by the user does.
void SelectFirstPageAndYear(Session& s, prPreview& preview);

} // namespace tormuna
