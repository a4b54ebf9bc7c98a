// Delta T by Espenak and Meeus's polynomials.
#include "ephemeris/delta_t.h"

namespace {

// Horner's rule over coefficients c[0] + c[1] t + ... for n coefficients.
double Polynomial(const double* c, int n, double t) {
    double sum = 0;
    for (int i = n - 1; i >= 0; --i) sum = sum * t + c[i];
    return sum;
}

double LongTermParabola(double year) {
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

struct DeltaTPiece {
    double from, to;  // years
    double origin;    // t = year - origin
    int count;
    double c[8];
};

const DeltaTPiece kPieces[] = {
    {1600, 1700, 1600, 4, {120.0, -0.9808, -0.01532, 1.0 / 7129.0}},
    {1700, 1800, 1700, 5, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0}},
    {1800,
     1860,
     1800,
     8,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1900, 1860, 6, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0}},
    {1900, 1920, 1900, 5, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1920, 1941, 1920, 4, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1941, 1961, 1950, 4, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0}},
    {1961, 1986, 1975, 4, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0}},
    {1986, 2005, 2000, 6, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2005, 2050, 2000, 3, {62.92, 0.32217, 0.005589}},
};

}  // namespace

double DeltaTSeconds(double dayNumber) {
    // The polynomials take the year as a decimal; day number 0 is 2000 January 1.5.
    const double year = 2000.0 + (dayNumber + 0.5) / 365.2425;
    for (const DeltaTPiece& p : kPieces) {
        if (year >= p.from && year < p.to) return Polynomial(p.c, p.count, year - p.origin);
    }
    if (year >= 2050 && year < 2150) return LongTermParabola(year) - 0.5628 * (2150.0 - year);
    return LongTermParabola(year);
}

double UniversalFromTheoryTime(double theoryDayNumber) {
    return theoryDayNumber - DeltaTSeconds(theoryDayNumber) / 86400.0;
}

double TheoryTimeFromUniversal(double dayNumber) { return dayNumber + DeltaTSeconds(dayNumber) / 86400.0; }
