// The air between the observer and the Moon, as the sky view shows it: the Moon's apparent
// height (topocentric, refracted), the air mass along the line of sight, the light each
// colour channel keeps through it, the eye's adaptation to that light, and the flattening
// of the disc by the difference of refraction between its lower and upper limb. Portable
// arithmetic; the globe pass colours and flattens the disc with it.
//
// Heights are in degrees; "apparent" means as the observer sees it, refraction included.
// The refraction is that of the standard air of 10 degrees C and 1010 hPa (Bennett's
// formula from apparent heights, Saemundsson's from true ones, both in arc minutes, as
// Meeus' Astronomical Algorithms gives them). The ephemeris has no refraction of its own
// yet; when it has, the two should be one.
#ifndef SELENARIUM_SCENE_AIR_MASS_H
#define SELENARIUM_SCENE_AIR_MASS_H

// Refraction in degrees at an apparent height (Bennett, 1982):
//   R = cot(h + 7.31 / (h + 4.4)) arc minutes,
// and at a true height (Saemundsson, 1986): R = 1.02 cot(h + 10.3 / (h + 5.11)) arc minutes.
// Both are used from kLowestRefractedHeight up; below it the refraction fades to 0 one
// degree lower (a body that far down is seen through no air anyway), and above 90 degrees
// it is that of 90. Not a number for a height that is not one.
const double kLowestRefractedHeight = -2.0;
double RefractionAtApparentHeight(double apparentDegrees);
double RefractionAtTrueHeight(double trueDegrees);

// The Moon's apparent height for an observer at the Earth's surface: the geocentric height
// (the moon state's moonAltitude, without refraction) brought to the observer by the
// Moon's parallax at `moonDistanceKm` (the physical ephemeris' distance; the Earth's
// equatorial radius), then refracted. A distance that is not usable counts as the mean
// one; a height that is not a number gives one that is not.
double MoonApparentHeight(double geocentricDegrees, double moonDistanceKm);

// Kasten and Young's relative optical air mass (Applied Optics 28, 4735, 1989) at an
// apparent height h: X = 1 / (sin h + 0.50572 (h + 6.07995)^-1.6364): 1 at the zenith,
// some 37.9 at the horizon. Heights under 0 count as 0, over 90 as 90.
double AirMass(double apparentDegrees);

// Vertical optical depths of a clean standard atmosphere at sea level (1010 hPa), at the
// screen's red, green and blue (the sRGB primaries' dominant wavelengths, 612, 549 and
// 465 nm): Rayleigh scattering (Hansen and Travis' formula), the ozone's Chappuis band
// (300 Dobson units) and a light aerosol (Angstrom's law, 0.05 at 550 nm, exponent 1.3).
// The light kept along an air mass X is exp(-tau X).
extern const double kAirOpticalDepth[3];

// The light each channel keeps through the air at an apparent height, against the light
// it keeps at the zenith (where the sky view's look is set): exp(-tau (X - 1)).
void AirTransmission(double apparentDegrees, double kept[3]);

// The air's colour as the globe pass multiplies the disc by it (display levels, 0..1 a
// channel): the transmission shown as the eye adapts to it. The eye takes back part of
// the dimming (the shown luminance is the transmitted one to the power 0.3) and part of
// the colour (each channel's ratio to the luminance to the power 0.7), then the tone
// curve's cube root takes it to display levels. The rising Moon is orange-yellow and
// somewhat dimmer (some 0.81, 0.72, 0.50 at 2 degrees; 0.65, 0.51, 0.25 at 0), never
// black, and within a few percent of neutral by 20 degrees. Below the horizon the Moon is
// drawn as seen without air (1, 1, 1); the change is eased over the first degree below it
// so that no frame jumps. A height that is not a number gives no air.
void AirColour(double apparentDegrees, float colour[3]);

// The disc's flattening, 1 - (apparent height of the disc) / (its width), for the
// apparent height of its centre and its semi-diameter (degrees): the difference of the
// refraction of its lower and upper limb (Bennett's law at each limb's apparent height)
// over its diameter. 0.177 at the horizon, 0.074 at 2 degrees, 0.008 at 10. Below the
// horizon it eases to 0 over the first degree, as the colour does. 0 for values that are
// not numbers or a semi-diameter outside (0, 5) degrees.
double AirFlattening(double apparentDegrees, double semiDiameterDegrees);

#endif
