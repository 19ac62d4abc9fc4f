#include "output/WorkCharts.h"

namespace tormuna {

void BuildChandraChart(ChartData& s) {
    auto& v = s.Chart.VargaSign;
    v(1, 0) = v(8, 1);
    for (int p = 2; p <= 13; ++p)
        v(p, 0) = v(p, 1);
}

void PlaceBhavChalit(ChartData& s) {
    auto& v = s.Chart.VargaSign;
    const auto& bm = s.Chart.BhavMadhya;
    v(1, 0) = v(1, 1);
    for (int i = 2; i <= 13; ++i) {
        const int house = i - 1;
        const double a = bm(i - 1);
        const double b = i < 13 ? bm(i) : bm(1);
        for (int p = PlanetSlot::FirstBody; p <= PlanetSlot::LastBody; ++p) {
            const double l = s.Chart.PlanetLong(p);
            const bool inside = a < b ? (a <= l && l <= b) : (l > a || l < b);
            if (!inside) continue;
            int sign = v(1, 0) + house - 1;
            while (sign > 12)
                sign -= 12;
            while (sign < 1)
                sign += 12;
            v(p, 0) = static_cast<Int16>(sign);
        }
    }
}

} // namespace tormuna
