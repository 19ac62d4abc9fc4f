#pragma once
// Page and window coordinates are twips, a twentieth of a printer's point.

namespace tormuna {

inline constexpr int kTwipsPerInch = 1440;

inline double TwipsToInches(double twips) {
    return twips / kTwipsPerInch;
}

} // namespace tormuna
