#pragma once
// The Zorvath chart (twelve fixed houses from the ascendant's sign), the
// annual chart of a year of life, and the short planet table beside them.
#include "output/ChartDrawer.h"
#include "output/ReportSession.h"
#include "platform/surface/Surface.h"

#include <optional>
#include <string>

namespace tormuna {

// Draws chart chartNo in the Zorvath houses with its title at CurrentY.
// Centred: 5500 twips; Left: 3500 at LeftMargin x Scale - 1000; Right: 3500
// at the right margin.
void DrawZorvathChart(ReportSession& s, Surface& obj, Int16 chartNo, const std::string& title, bool showLagna,
                      ChartPosition pos = ChartPosition::Centred);

// The native's Zorvath chart: the nine planets of the birth chart in their
// houses counted from the ascendant's sign.
ChartPlacement ZorvathPlacement(const ReportSession& s);

// The annual chart of the year of life age (1 = the year of birth): each
// planet moved from its Zorvath house in the birth chart to the house the
// "Varsha_Phal" row of that age gives. Empty when the table has no row for
// age; a row whose house cannot be right is an error.
std::optional<ChartPlacement> PlaceAnnualChart(ReportSession& s, Int16 age);

// Draws the annual chart of the year of life age, as PlaceAnnualChart
// places it. pagePlanet, the planet of the annual page drawn or shown,
// prints bold red when it is one of the nine; otherwise boxPlanet, the
// annual planet box's planet, does. Centred: 5500; Left: 4000 at the left
// margin; Right: 3500 at the right. Returns the placement drawn; empty,
// after the message "Not Found ", when the table has no row for age:
// nothing is drawn.
std::optional<ChartPlacement> DrawVarshaphalChart(ReportSession& s, Int16 age, Surface& obj, Int16 chartNo,
                                                  const std::string& title, bool showLagna, ChartPosition pos,
                                                  const std::string& pagePlanet,
                                                  const std::string& boxPlanet);

// The years whose annual chart the table holds, for a native born in
// birthYear: "the annual-chart table holds the years of life ...".
std::string AnnualYearsHeld(ReportSession& s, long birthYear);

// The annual chart of a calendar year: its year of life, or why it has none.
struct AnnualYear {
    Int16 Age = 0;       // the year of life, when there is no refusal
    std::string Refusal; // empty when the table holds the year
};

// The year of life of the calendar year for a native born in birthYear,
// the year of birth being year of life 1. A year before the birth is
// refused with "Prediction Age is Less than Birth Date.", a year the
// annual-chart table lacks with "There is no annual chart for ...". Every
// year of life is counted here, on every road that draws or checks one.
AnnualYear AnnualYearOfLife(ReportSession& s, long year, long birthYear);

// The refusal of the first of count years from firstYear that has no
// annual chart (AnnualYearOfLife); empty when every one of them has its
// row. Every road that takes annual years asks this before it draws or
// prints any of them.
std::string MissingAnnualChart(ReportSession& s, long firstYear, long count, long birthYear);

// The ascendant and the nine planets in four columns (name, sign, degrees
// within the sign, direct or retrograde) at the top left of the canvas.
// kind 1: sidereal longitudes; 2: tropical.
void DrawShortPlanetTable(ReportSession& s, Surface& obj, Int16 kind);

} // namespace tormuna
