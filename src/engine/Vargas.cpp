#include "engine/Vargas.h"

#include "common/Checked.h"
#include "engine/Bodies.h"

#include <cmath>
#include <cstdint>

namespace tormuna {

namespace {

// Folds any whole number onto the signs 1..12.
Int16 Wrap12(long x) {
    long r = x % 12;
    if (r <= 0) r += 12;
    return static_cast<Int16>(r);
}

// One-character texts are set in place: the friendship table holds hundreds.
void SetChar(std::string& text, char ch) {
    if (text.size() == 1) {
        text[0] = ch;
    } else {
        text.assign(1, ch);
    }
}

constexpr const char* kShodasaNames[16] = {"Rashi",      "Hora",       "Drekkana",       "Chaturthamsa",
                                           "Saptamsa",   "Navamsa",    "Dasamsa",        "Dwadasamsa",
                                           "Shodasamsa", "Vimsamsa",   "Chaturvimsamsa", "Bhamsa",
                                           "Thrisamsa",  "Khavedamsa", "Akshavedamsa",   "Shatyamsa"};

// The natural relation of planet i to planet j: "2" friend, "1" neutral, "0" enemy.
constexpr const char* kNaturalRows[9] = {" 22120000", "2 1211100", "22 021102", "201 12111", "2220 0111",
                                         "00121 222", "000212 20", "0001122 0", "00211200 "};

} // namespace

void CalcBodyVargaSigns(ChartState& c, const std::string& /*key*/, double lon, int i) {
    // The sign index bounds lon, so every product below fits a long.
    const Int16 r = CheckedNarrow<Int16>(std::floor(lon / 30), "sign of a longitude");
    // The degrees within the sign, taken by subtraction, which is exact: 30
    // times the fraction of lon / 30 puts 10 degrees of Taurus just below 10.
    const double d = lon - 30.0 * r;
    auto parts = [&](double x) { return static_cast<long>(std::floor(x)); };

    const long drekkanaFrom = d < 10 ? 1 : d < 20 ? 5 : 9;
    // Odd signs (R even) count the tenths from the sign, even ones from the ninth.
    const long dasaFrom = r % 2 == 0 ? 1 : 9;

    c.VargaSign(i + 1, 1) = Wrap12(r + 1);
    c.VargaSign(i + 1, 2) = Wrap12(r + drekkanaFrom);
    c.VargaSign(i + 1, 3) = Wrap12(parts(7 * lon / 30) + 1);
    c.VargaSign(i + 1, 4) = Wrap12(parts(9 * lon / 30) + 1);
    c.VargaSign(i + 1, 5) = Wrap12(parts(10 * d / 30) + r + dasaFrom);
    c.VargaSign(i + 1, 6) = Wrap12(parts(12 * d / 30) + r + 1);
    c.VargaSign(i + 1, 7) = Wrap12(parts(16 * lon / 30) + 1);
}

void CalcVargaSigns(const ChartRun& s) {
    for (int i = 0; i <= 12; ++i) {
        const double lon = i == 0 ? s.Chart.BhavMadhya(1) : s.Chart.PlanetLong(i + 1);
        CalcBodyVargaSigns(s.Chart, s.Tables.PlanetNameKeys(i + 1), lon, i);
    }
}

void CalcShodasaVargas(const ChartRun& s) {
    ChartState& c = s.Chart;
    for (int k = 1; k <= 16; ++k) {
        if (c.ShodasaVargaNames(k) != kShodasaNames[k - 1]) c.ShodasaVargaNames(k) = kShodasaNames[k - 1];
    }

    for (int p = 1; p <= 10; ++p) {
        const double lon = p == 1 ? c.BhavMadhya(1) : c.PlanetLong(s.Tables.TraditionalOrder(p));
        // The sign number is a byte; a negative longitude has no sign here.
        if (lon < 0) throw ArithmeticError("Overflow: negative longitude in the divisional charts");
        const int sign = CheckedNarrow<std::uint8_t>(std::floor(lon / 30) + 1, "sign number");
        // 0 <= d < 30, so every part below is a small whole number.
        const double d = lon - 30 * std::floor(lon / 30);
        c.DegInSign = d;
        const bool odd = sign % 2 == 1;
        const int group3 = (sign - 1) % 3; // 0 for 1, 4, 7, 10; 1 for 2, 5, 8, 11; 2 otherwise
        auto parts = [&](int n) { return static_cast<int>(n * d / 30); };

        int v[17] = {};
        v[1] = sign;
        v[2] = odd ? (d < 15 ? 5 : 4) : (d < 15 ? 4 : 5);
        v[3] = sign + 4 * parts(3);
        v[4] = sign + 3 * parts(4);
        v[5] = sign + parts(7) + (odd ? 0 : 6);
        v[6] = parts(9) + 9 * (sign - 1) + 1;
        v[7] = sign + parts(10) + (odd ? 0 : 8);
        v[8] = sign + parts(12);
        v[9] = parts(16) + (group3 == 0 ? 1 : group3 == 1 ? 5 : 9);
        v[10] = parts(20) + (group3 == 0 ? 1 : group3 == 1 ? 9 : 5);
        v[11] = parts(24) + (odd ? 5 : 4);
        int bhamsaFrom = 0;
        if (sign >= 1 && sign <= 12) bhamsaFrom = 1 + 3 * ((sign - 1) % 4);
        v[12] = parts(27) + bhamsaFrom;
        const int n = static_cast<int>(d) + 1;
        if (odd) {
            v[13] = n <= 5 ? 1 : n <= 10 ? 11 : n <= 18 ? 9 : n <= 25 ? 3 : 7;
        } else {
            v[13] = n <= 5 ? 2 : n <= 12 ? 6 : n <= 20 ? 12 : n <= 25 ? 10 : 8;
        }
        v[14] = parts(40) + (odd ? 1 : 7);
        v[15] = parts(45) + (group3 == 0 ? 1 : group3 == 1 ? 5 : 9);
        const int minutes = 60 * static_cast<int>(d) + static_cast<int>(60 * (d - std::floor(d)));
        v[16] = sign + minutes / 30;

        for (int k = 1; k <= 16; ++k) {
            int x = v[k];
            while (x > 12)
                x -= 12;
            c.ShodasaVarga(k, p) = static_cast<Int16>(x);
        }
    }
}

void CalcPlanetFriendship(ChartState& c) {
    for (int i = 1; i <= 9; ++i) {
        const std::string row = kNaturalRows[i - 1];
        if (c.Maitri(i, 1, 0) != row) c.Maitri(i, 1, 0) = row;
        for (int j = 1; j <= 9; ++j) {
            if (i == j) continue;
            const char natural = row[j - 1];
            SetChar(c.Maitri(i, j, 1), natural);
            int d = c.ShodasaVarga(1, i + 1) + 1 - c.ShodasaVarga(1, j + 1);
            if (d < 1) d += 12;
            const bool temporalFriend = d == 2 || d == 3 || d == 4 || d == 10 || d == 11 || d == 12;
            SetChar(c.Maitri(i, j, 2), temporalFriend ? '2' : '0');
            char compound;
            if (temporalFriend) {
                compound = natural == '2' ? '3' : natural == '1' ? '2' : '1';
            } else {
                compound = natural == '2' ? '1' : natural == '1' ? '0' : '4';
            }
            SetChar(c.Maitri(i, j, 3), compound);
        }
    }
}

} // namespace tormuna
