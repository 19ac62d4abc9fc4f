// Sun and planets from mean elements referred to the sidereal zodiac, with
// the mutual perturbations of Jupiter and Saturn.
#include "engine/Bodies.h"

#include "common/Checked.h"
#include "engine/BodiesInternal.h"

#include <cmath>

namespace tormuna {

using bodies_detail::PassSlot;

double FracPart(double x) {
    const double whole = CheckedNarrow<Int32>(std::floor(x), "FracPart argument");
    double f = x - whole;
    // x just below a whole number rounds up to 1; the fraction is then 0.
    if (f >= 1.0) f = 0.0;
    return f;
}

double ModVar(double a, double b) {
    const double q = Finite(CheckedDiv(a, b, "ModVar"), "ModVar");
    return Finite(a - b * std::floor(q), "ModVar");
}

Value ModVar(const Value& a, const Value& b) {
    return Value(ModVar(a.Num(), b.Num()));
}

void CalcJupiterSaturnPerturbations(Session& s) {
    auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double A = T / 5 + 0.1;
    const double P = 2 * c.Pi * FracPart(0.65965 + 8.43029 * T);
    const double Q = 2 * c.Pi * FracPart(0.73866 + 3.39476 * T);
    const double S = 2 * c.Pi * FracPart(0.67644 + 1.19019 * T);
    const double V = 5 * Q - 2 * P;
    const double W = S - Q;
    const double Z = Q - P;

    using std::cos;
    using std::sin;
    const double sinV = sin(V), cosV = cos(V);
    const double sinQ = sin(Q), cosQ = cos(Q);
    const double sin2Q = sin(2 * Q), cos2Q = cos(2 * Q);
    const double sin3Q = sin(3 * Q), cos3Q = cos(3 * Q);
    const double sinZ = sin(Z), cosZ = cos(Z);
    const double sin2Z = sin(2 * Z), cos2Z = cos(2 * Z);
    const double sin3Z = sin(3 * Z), cos3Z = cos(3 * Z);
    const double sin4Z = sin(4 * Z), cos4Z = cos(4 * Z);

    c.JupiterPert(1) = (0.331 - 0.01 * A) * sinV - 0.064 * A * cosV + 0.014 * sinZ + 0.018 * sin2Z -
                       0.034 * cosZ * sinQ - 0.036 * sinZ * cosQ;

    c.JupiterPert(2) = (0.034 * cosZ + 0.007 * sinZ + 0.006 * cos2Z) * sinQ + 0.007 * sinV - 0.02 * cosV +
                       (0.038 * sinZ + 0.006 * sin2Z - 0.007 * cosZ) * cosQ +
                       (0.004 * cosZ - 0.005 * sinZ) * sin2Q + (0.004 * sinZ + 0.006 * cosZ) * cos2Q;

    c.JupiterPert(3) =
        1e-7 * ((-6764 * sinZ - 1110 * sin2Z - 204 + 1284 * cosZ) * sinQ + (1289 - 580 * A) * cosV +
                3606 * sinV + (1460 * sinZ - 817 + 6074 * cosZ + 992 * cos2Z + 508 * cos3Z) * cosQ +
                (-956 * sinZ - 997 * cosZ + 480 * cos2Z) * sin2Q +
                (-956 * sinZ + 490 * sin2Z + 179 + 1024 * cosZ - 437 * cos2Z) * cos2Q);

    c.JupiterPert(4) = 1e-6 * (-263 * cosV + 205 * cosZ + 693 * cos2Z + 312 * cos3Z +
                               (111 * sin3Z + 204 * sin2Z - 337 * cosZ - 111 * cos2Z) * cosQ +
                               (299 * sinZ + 181 * cos2Z) * sinQ);

    c.SaturnPert(1) = (0.018 * A - 0.814 - 0.017 * A * A) * sinV + (0.161 * A - 0.01) * cosV - 0.149 * sinZ -
                      0.041 * sin2Z - 0.015 * sin3Z +
                      (-0.006 - 0.017 * sin2Z + 0.081 * cosZ + 0.015 * cos2Z) * sinQ +
                      (0.086 * sinZ + 0.025 * cosZ + 0.014 * cos2Z + 0.006 * cos3Z) * cosQ;

    // The bracket with cos 3Q breaks the pattern of its neighbours on purpose.
    c.SaturnPert(2) = (0.046 - 0.015 * A) * cosV + (0.007 * A + 0.077) * sinV - 0.007 * sinZ -
                      (0.076 * sinZ + 0.025 * sin2Z + 0.009 * sin3Z) * sinQ +
                      (-0.073 - 0.15 * cosZ + 0.027 * cos2Z + 0.01 * cos3Z) * cosQ +
                      (-0.014 * sinZ - 0.008 * cosZ + 0.014 * cos2Z) * cos3Q +
                      (-0.014 * sinZ + 0.012 * sin2Z + 0.015 * cosZ - 0.013 * cos2Z) * cos2Q;

    // The one Uranus term, 469 sin 3W, sits in the cos 2Q bracket.
    c.SaturnPert(3) =
        1e-7 *
        ((1226 * A + 13381) * cosV + (2548 * A - 7929) * sinV + 248 * sin(2 * V) - 305 * cos(2 * V) +
         412 * sin2Z +
         ((390 - 617 * A) * sinZ + 12415 + 26599 * cosZ - 4687 * cos2Z - 1870 * cos3Z - 821 * cos4Z) * sinQ +
         (163 - 611 * A - 12696 * sinZ - 4200 * sin2Z - 1503 * sin3Z - 619 * sin4Z -
          (1306 * A + 282) * cosZ) *
             cosQ +
         (2211 * sinZ - 350 - 2208 * sin2Z - 568 * sin3Z - 2780 * cosZ) * sin2Q +
         (-490 - 2842 * sinZ - 1594 * cosZ + 2162 * cos2Z + 561 * cos3Z + 469 * sin(3 * W)) * cos2Q);

    c.SaturnPert(4) =
        1e-6 *
        (2933 * cosV + 572 * sinV + 33629 * cosZ - 3081 * cos2Z - 1423 * cos3Z - 671 * cos4Z +
         (1098 - 2812 * sinZ + 688 * sin2Z - 393 * sin3Z - 2138 * cosZ - 999 * cos2Z - 642 * cos3Z) * sinQ +
         (2206 * sinZ - 890 - 1590 * sin2Z - 647 * sin3Z + 2285 * cosZ + 2172 * cos2Z + 296 * cos3Z) * cosQ +
         (-267 * sin2Z - 778 * cosZ + 495 * cos2Z + 250 * cos3Z) * sin2Q +
         (-856 * sinZ + 441 * sin2Z + 296 * cos2Z + 211 * cos3Z) * cos2Q +
         (-427 * sinZ + 398 * sin3Z) * sin3Q + (344 * cosZ - 427 * cos3Z) * cos3Q);

    for (long i = 1; i <= 4; ++i) {
        Finite(c.JupiterPert(i), "Jupiter perturbations");
        Finite(c.SaturnPert(i), "Saturn perturbations");
    }
}

double CalcGeocentricLongitude(Session& s, double L, double peri, double node, double e, double incl,
                               double a, Int16 code) {
    auto& c = s.Chart;
    const double pi = c.Pi;
    const double rad = c.DegToRad;

    double M = L - peri;
    if (M < 0) M += 360;
    M *= rad;

    // Newton steps on Kepler's equation. They converge in a few steps for the
    // eccentricities used here; the cap only turns a bad element into an error.
    double E = M + e * std::sin(M);
    constexpr int MaxSteps = 100;
    for (int step = 0;; ++step) {
        if (step == MaxSteps) throw ArithmeticError("Kepler's equation does not converge");
        const double d = E - e * std::sin(E) - M;
        const double delta = CheckedDiv(d, 1 - e * std::cos(E), "Kepler's equation");
        E = Finite(E - delta, "Kepler's equation");
        if (std::abs(delta) <= 0.01) break;
    }

    const double r = a * (1 - e * std::cos(E));

    const double beta = std::atan(CheckedDiv(e, CheckedSqrt(1 - e * e, "eccentricity"), "eccentricity"));
    double h = std::atan(CheckedDiv(std::tan(E / 2), std::tan(pi / 4 - beta / 2), "true anomaly"));
    if (h < 0) h += pi;
    const double nu = 2 * h;

    const double lambda = nu + peri * rad;
    const double Omega = node * rad;
    const double u = lambda - Omega;
    const double k = 1 - std::cos(incl * rad);

    const double X = r * (std::cos(lambda) + std::sin(Omega) * std::sin(u) * k);
    const double Y = r * (std::sin(lambda) - std::cos(Omega) * std::sin(u) * k);

    // The Sun's elements describe its geocentric orbit: keep its vector for the planets.
    if (code == 2) {
        c.SunX = Finite(X, "Sun's position");
        c.SunY = Finite(Y, "Sun's position");
    }

    const double Xg = Finite(X + c.SunX, "geocentric position");
    const double Yg = Finite(Y + c.SunY, "geocentric position");

    double lon;
    if (Xg == 0) {
        if (Yg == 0) throw ArithmeticError("Geocentric longitude of a body at the Earth's centre");
        lon = Yg > 0 ? 90 : 270;
    } else {
        lon = CheckedDiv(std::atan(Yg / Xg), rad, "geocentric longitude");
        if (Xg < 0)
            lon += 180;
        else if (Yg < 0)
            lon += 360;
    }
    // A direction a hair below 0 rounds to 360 after adding 360.
    if (lon >= 360) lon -= 360;
    return Finite(lon, "geocentric longitude");
}

namespace {

void Store(Session& s, long code, double lon) {
    s.Chart.PlanetLong(PassSlot(s, code)) = lon;
}

double MeanLongitude(double epoch, double rate, double T) {
    return 360 * FracPart(epoch + rate * T);
}

} // namespace

void CalcSun(Session& s) {
    const double T = s.Chart.JulianCenturies;
    Store(s, 2,
          CalcGeocentricLongitude(s, MeanLongitude(0.71455, 99.99826, T), 258.76 + 0.323 * T, 0,
                                  0.016751 - 0.000042 * T, 0, 1.0, 2));
}

void CalcMercury(Session& s) {
    const double T = s.Chart.JulianCenturies;
    Store(s, 3,
          CalcGeocentricLongitude(s, MeanLongitude(0.43255, 415.20187, T), 53.44 + 0.159 * T,
                                  24.69 - 0.211 * T, 0.205614 + 0.00002 * T, 7.00288 + 0.001861 * T, 0.3871,
                                  3));
}

void CalcVenus(Session& s) {
    const double T = s.Chart.JulianCenturies;
    Store(s, 4,
          CalcGeocentricLongitude(s, MeanLongitude(0.88974, 162.54949, T), 107.7 + 0.012 * T,
                                  53.22 - 0.496 * T, 0.00682 - 0.000048 * T, 3.39363 + 0.001 * T, 0.72333,
                                  4));
}

void CalcMars(Session& s) {
    const double T = s.Chart.JulianCenturies;
    Store(s, 5,
          CalcGeocentricLongitude(s, MeanLongitude(0.75358, 53.16751, T), 311.76 + 0.445 * T,
                                  26.33 - 0.625 * T, 0.093313 - 0.000092 * T, 1.850333 - 0.000675 * T, 1.5237,
                                  5));
}

void CalcJupiter(Session& s) {
    const auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double e = 0.048335 - 0.000164 * T + c.JupiterPert(3);
    const double L = MeanLongitude(0.59886, 8.43029, T) + c.JupiterPert(1);
    const double peri = 350.26 + 0.214 * T + CheckedDiv(c.JupiterPert(2), e, "Jupiter's perihelion");
    Store(s, 6,
          CalcGeocentricLongitude(s, L, peri, 76.98 - 0.386 * T, e, 1.308376 - 0.005696 * T,
                                  5.2026 + c.JupiterPert(4), 6));
}

void CalcSaturn(Session& s) {
    const auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double e = 0.055892 - 0.000346 * T + c.SaturnPert(3);
    const double L = MeanLongitude(0.67807, 3.39476, T) + c.SaturnPert(1);
    const double peri = 68.64 + 0.562 * T + CheckedDiv(c.SaturnPert(2), e, "Saturn's perihelion");
    Store(s, 7,
          CalcGeocentricLongitude(s, L, peri, 90.33 - 0.523 * T, e, 2.49252 - 0.00392 * T,
                                  9.5547 + c.SaturnPert(4), 7));
}

// The outer three take their corrections against the tropical mean longitude,
// hence the Lahiri ayanamsa of slot 1 inside the sines.
void CalcUranus(Session& s) {
    const auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double L0 = MeanLongitude(0.61372, 1.19019, T);
    const double L = L0 - 0.166 * std::sin((L0 + 50 + c.PlanetLong(1)) * c.DegToRad);
    Store(s, 11,
          CalcGeocentricLongitude(s, L, 149.09 + 0.088 * T, 51.02 - 0.897 * T, 0.046344 - 0.000027 * T,
                                  0.772464 + 0.000625 * T, 19.218, 11));
}

void CalcNeptune(Session& s) {
    const auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double L0 = MeanLongitude(0.17361, 0.60692, T);
    // The argument T - 1 of the last term is in radians.
    const double L =
        L0 + 0.1 - 0.1 * std::sin((L0 / 2 - 90 + c.PlanetLong(1)) * c.DegToRad) + 0.166 * std::sin(T - 1);
    Store(s, 12,
          CalcGeocentricLongitude(s, L, 24.27 + 0.028 * T, 108.22 - 0.297 * T, 0.009 + 0.000006 * T,
                                  1.779242 - 0.009544 * T, 30.11, 12));
}

void CalcPluto(Session& s) {
    const auto& c = s.Chart;
    const double T = c.JulianCenturies;
    const double L0 = MeanLongitude(0.19434, 0.40254, T);
    const double L = L0 - 0.1 * std::sin((L0 + c.PlanetLong(1)) * c.DegToRad);
    Store(s, 13,
          CalcGeocentricLongitude(s, L, 200.02 + 0.002 * T, 86.49 - 0.038 * T, 0.248644,
                                  17.146778 - 0.005531 * T, 39.52, 13));
}

void CalcBodies(Session& s) {
    CalcSun(s);
    CalcMercury(s);
    CalcVenus(s);
    CalcMars(s);
    CalcJupiter(s);
    CalcSaturn(s);
    CalcMoonAndNodes(s);
    CalcUranus(s);
    CalcNeptune(s);
    CalcPluto(s);
}

} // namespace tormuna
