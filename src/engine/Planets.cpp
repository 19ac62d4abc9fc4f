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

void CalcJupiterSaturnPerturbations(const ChartRun& s) {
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

double CalcGeocentricLongitude(const ChartRun& s, double L, double peri, double node, double e, double incl,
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
    if (code == PlanetSlot::Sun) {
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

// A body's elements: mean longitude, longitude of perihelion (the Sun's
// perigee), ascending node, eccentricity, inclination, semi-major axis.
struct Elements {
    double L, peri, node, e, incl, a;
};

using Correction = void (*)(const ChartState& c, double T, Elements& el);

struct Orbit {
    Int16 code;          // also the body's slot in the first pass
    Elements atEpoch;    // at T = 0; the mean longitude in revolutions
    Elements perCentury; // change per Julian century
    Correction correct;  // none for the four inner bodies
};

// Jupiter and Saturn: the mutual perturbations of the chart. The perihelion
// correction comes multiplied by the eccentricity, hence the division.
void Perturb(const Array<double, 0, 4>& pert, const char* perihelion, Elements& el) {
    el.e += pert(3);
    el.L += pert(1);
    el.peri += CheckedDiv(pert(2), el.e, perihelion);
    el.a += pert(4);
}

void CorrectJupiter(const ChartState& c, double, Elements& el) {
    Perturb(c.JupiterPert, "Jupiter's perihelion", el);
}

void CorrectSaturn(const ChartState& c, double, Elements& el) {
    Perturb(c.SaturnPert, "Saturn's perihelion", el);
}

// The outer three take their corrections against the tropical mean longitude,
// hence the Lahiri ayanamsa of slot 1 inside the sines.
void CorrectUranus(const ChartState& c, double, Elements& el) {
    el.L = el.L - 0.166 * std::sin((el.L + 50 + c.PlanetLong(PlanetSlot::Ayanamsa)) * c.DegToRad);
}

void CorrectNeptune(const ChartState& c, double T, Elements& el) {
    // The argument T - 1 of the last term is in radians.
    el.L = el.L + 0.1 - 0.1 * std::sin((el.L / 2 - 90 + c.PlanetLong(PlanetSlot::Ayanamsa)) * c.DegToRad) +
           0.166 * std::sin(T - 1);
}

void CorrectPluto(const ChartState& c, double, Elements& el) {
    el.L = el.L - 0.1 * std::sin((el.L + c.PlanetLong(PlanetSlot::Ayanamsa)) * c.DegToRad);
}

// Angles in degrees, the semi-major axis in astronomical units. The elements
// are referred to the sidereal zodiac: the longitudes need no ayanamsa.
// clang-format off
//                                                 L          peri    node    e          incl       a
constexpr Orbit SunOrbit{PlanetSlot::Sun,         {0.71455,   258.76, 0,      0.016751,  0,         1.0},
                                                  {99.99826,  0.323,  0,      -0.000042, 0,         0}, nullptr};
constexpr Orbit MercuryOrbit{PlanetSlot::Mercury, {0.43255,   53.44,  24.69,  0.205614,  7.00288,   0.3871},
                                                  {415.20187, 0.159,  -0.211, 0.00002,   0.001861,  0}, nullptr};
constexpr Orbit VenusOrbit{PlanetSlot::Venus,     {0.88974,   107.7,  53.22,  0.00682,   3.39363,   0.72333},
                                                  {162.54949, 0.012,  -0.496, -0.000048, 0.001,     0}, nullptr};
constexpr Orbit MarsOrbit{PlanetSlot::Mars,       {0.75358,   311.76, 26.33,  0.093313,  1.850333,  1.5237},
                                                  {53.16751,  0.445,  -0.625, -0.000092, -0.000675, 0}, nullptr};
constexpr Orbit JupiterOrbit{PlanetSlot::Jupiter, {0.59886,   350.26, 76.98,  0.048335,  1.308376,  5.2026},
                                                  {8.43029,   0.214,  -0.386, -0.000164, -0.005696, 0}, CorrectJupiter};
constexpr Orbit SaturnOrbit{PlanetSlot::Saturn,   {0.67807,   68.64,  90.33,  0.055892,  2.49252,   9.5547},
                                                  {3.39476,   0.562,  -0.523, -0.000346, -0.00392,  0}, CorrectSaturn};
constexpr Orbit UranusOrbit{PlanetSlot::Uranus,   {0.61372,   149.09, 51.02,  0.046344,  0.772464,  19.218},
                                                  {1.19019,   0.088,  -0.897, -0.000027, 0.000625,  0}, CorrectUranus};
constexpr Orbit NeptuneOrbit{PlanetSlot::Neptune, {0.17361,   24.27,  108.22, 0.009,     1.779242,  30.11},
                                                  {0.60692,   0.028,  -0.297, 0.000006,  -0.009544, 0}, CorrectNeptune};
constexpr Orbit PlutoOrbit{PlanetSlot::Pluto,     {0.19434,   200.02, 86.49,  0.248644,  17.146778, 39.52},
                                                  {0.40254,   0.002,  -0.038, 0,         -0.005531, 0}, CorrectPluto};
// clang-format on

// The elements at the chart's T, corrected, through the orbit into the body's slot.
void CalcPlanet(const ChartRun& s, const Orbit& o) {
    const double T = s.Chart.JulianCenturies;
    const Elements& e0 = o.atEpoch;
    const Elements& rate = o.perCentury;
    Elements el{360 * FracPart(e0.L + rate.L * T), e0.peri + rate.peri * T,
                e0.node + rate.node * T,           e0.e + rate.e * T,
                e0.incl + rate.incl * T,           e0.a + rate.a * T};
    if (o.correct) o.correct(s.Chart, T, el);
    s.Chart.PlanetLong(PassSlot(s, o.code)) =
        CalcGeocentricLongitude(s, el.L, el.peri, el.node, el.e, el.incl, el.a, o.code);
}

} // namespace

void CalcSun(const ChartRun& s) {
    CalcPlanet(s, SunOrbit);
}

void CalcMercury(const ChartRun& s) {
    CalcPlanet(s, MercuryOrbit);
}

void CalcVenus(const ChartRun& s) {
    CalcPlanet(s, VenusOrbit);
}

void CalcMars(const ChartRun& s) {
    CalcPlanet(s, MarsOrbit);
}

void CalcJupiter(const ChartRun& s) {
    CalcPlanet(s, JupiterOrbit);
}

void CalcSaturn(const ChartRun& s) {
    CalcPlanet(s, SaturnOrbit);
}

void CalcUranus(const ChartRun& s) {
    CalcPlanet(s, UranusOrbit);
}

void CalcNeptune(const ChartRun& s) {
    CalcPlanet(s, NeptuneOrbit);
}

void CalcPluto(const ChartRun& s) {
    CalcPlanet(s, PlutoOrbit);
}

void CalcBodies(const ChartRun& s) {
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
