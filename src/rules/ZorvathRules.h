#pragma once
// The rules of the four Zorvath judgements, each in one place: the judgement
// page and the main window's observations word their findings differently
// but find them here, from the birth chart's placement.
#include "engine/ChartPlacement.h"

#include <array>
#include <string>

namespace tormuna {

// Manglik: Mars in a house that the ascendant's sign makes Manglik.
bool IsManglikPlacement(int ascendantSign, const PlacedBody& body);

// Mangal Bad: the first rule of the chain that takes the body's entry.
struct MangalBadFinding {
    enum Kind {
        None,
        General,          // Moon in 3 or 4, Rahu in 5 or 9, Ketu in 6: the body's own sentence
        SunWithSaturn,    // once for each Saturn in the Sun's house
        VenusWithMercury, // once for each Mercury in Venus's house
    } kind = None;
    int times = 0;
};
// The Sun and Venus end the chain for their entry even without a partner.
MangalBadFinding MangalBadOf(const ChartPlacement& chart, const PlacedBody& body);

// Rin: the first of the nine debts (1..9) whose planets and houses hold the
// body; 0 for none.
int RinDebtOf(const PlacedBody& body);

// Kalsarp: every planet on one side of the Rahu-Ketu axis, told by two
// counts over the chart. Each body in Rahu's or Ketu's house adds 7 to the
// axis count and each in the five houses after Rahu's 1 to the arc count;
// the ascendant adds nothing to the arc count, and to the axis count what
// the caller's counting says.
enum class AscendantOnAxis {
    CountsNothing, // the judgement page
    CountsSix,     // the main window's observations
};
struct KalsarpFinding {
    bool found = false;
    int rahuHouse = 0; // the house that names the kind; 0 without Rahu
};
KalsarpFinding KalsarpOf(const ChartPlacement& chart, AscendantOnAxis ascendant);

} // namespace tormuna
