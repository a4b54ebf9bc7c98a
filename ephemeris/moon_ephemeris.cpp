// One computation of the moon state, the light and the physical ephemeris from the instant,
// the zone and the place, with the date's work optionally kept by the caller.
#include "ephemeris/moon_ephemeris.h"

#include <cmath>
#include <cstring>

#include "ephemeris/angles.h"
#include "ephemeris/coordinates.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/moon_position.h"
#include "ephemeris/nutation.h"
#include "ephemeris/sun_position.h"

namespace {

bool ValidInputs(const DateTimeRecord& utc, double zoneHours, const ObserverPlaceRecord& place) {
    const double values[] = {utc.year,   utc.month, utc.day,        utc.hour,       utc.minute,
                             utc.second, zoneHours, place.latitude, place.longitude};
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return std::fabs(utc.year) <= kMaxYears && utc.month >= 1.0 && utc.month <= 12.0 &&
           std::fabs(zoneHours) <= kMaxZoneHours && std::fabs(place.latitude) <= 90.0;
}

// Azimuth and height of an equatorial direction (degrees) for the local sidereal angle.
void Horizontal(double rightAscension, double declination, double siderealAngle, double latitude,
                double& azimuth, double& height) {
    EquatorialToHorizontal(rightAscension, declination, siderealAngle, latitude);
    azimuth = AzimuthIntoRange(rightAscension);
    height = declination;
}

void ComputeDateWork(const DateTimeRecord& midnight, double zone, const ObserverPlaceRecord& place,
                     EphemerisDateCache& work, SeriesMemo* memo) {
    RiseSetHours(midnight, place, BodyMoon, work.moonRise, work.moonSet, memo);
    work.lunarDays = CountLunarDaysTo(midnight, zone, place, memo);
    RiseSetHours(midnight, place, BodySun, work.sunRise, work.sunSet, memo);
    work.allDay.moon = AllDayStateOf(BodyMoon, work.moonRise, work.moonSet, midnight, place, memo);
    work.allDay.sun = AllDayStateOf(BodySun, work.sunRise, work.sunSet, midnight, place, memo);
    const double dateStart = DayNumber(midnight);
    if (!(work.havePhases && work.phases.instants[0] <= dateStart && dateStart < work.phases.instants[4])) {
        work.phases = PhaseCalendarFrom(dateStart);
        work.havePhases = true;
    }
    work.phaseName = PhaseNameOfDate(work.phases, dateStart);
    const double searchAfter = EclipseSearchAfter(dateStart);
    if (!(work.haveEclipse && work.eclipse.kind != LunarEclipseNone &&
          work.eclipseSearchedAfter <= searchAfter && work.eclipse.greatest > searchAfter)) {
        work.eclipse = SearchLunarEclipse(searchAfter);
        work.eclipseSearchedAfter = searchAfter;
        work.haveEclipse = true;
    }
    work.nextEclipse = EclipseSeenFrom(work.eclipse, place);
}

}  // namespace

MoonEphemeris ComputeMoonEphemeris(const DateTimeRecord& utc, double zone, const ObserverPlaceRecord& place,
                                   EphemerisDateCache* cache, EphemerisParts parts) {
    MoonEphemeris result = {};
    if (!ValidInputs(utc, zone, place)) {
        result.status = EphemerisInvalidInput;
        return result;
    }
    result.status = EphemerisOk;
    MoonStateRecord& state = result.state;
    const bool physical = parts == EphemerisWithPhysical;
    SeriesMemo* const memo = cache != nullptr ? &cache->memo : nullptr;

    DateTimeRecord now = utc;
    const double d = DayNumber(now);
    SiderealTime(now, memo);
    const double theta = now.siderealHours * 15.0 + place.longitude;
    const double obliquity = TrueObliquity(d, memo);
    const double nutation = NutationInLongitude(d, memo);

    // The physical ephemeris takes the parallax and the Sun's distance from the same
    // evaluations as the longitudes.
    double moonLongitude = 0, moonParallax = 0;
    if (physical) {
        MoonLongitudeAndParallax(d, moonLongitude, moonParallax, memo);
    } else {
        moonLongitude = MoonLongitude(d, memo);
    }
    const double moonLatitude = MoonLatitude(d, memo);
    double moonRightAscension = moonLongitude + nutation / 3600.0, moonDeclination = moonLatitude;
    EclipticToEquatorial(moonRightAscension, moonDeclination, obliquity);
    Horizontal(moonRightAscension, moonDeclination, theta, place.latitude, state.moonAzimuth,
               state.moonAltitude);

    // The rises, the sets and the lunar-day count depend only on the local date, the zone
    // and the place.
    const DateTimeRecord midnight = LocalMidnight(now, zone);
    const double key[6] = {midnight.year, midnight.month, midnight.day,
                           zone,          place.latitude, place.longitude};
    EphemerisDateCache uncached;
    if (cache == nullptr) uncached = EphemerisDateCache{};
    EphemerisDateCache& work = cache != nullptr ? *cache : uncached;
    if (cache == nullptr || !cache->valid || std::memcmp(key, cache->key, sizeof key) != 0) {
        ComputeDateWork(midnight, zone, place, work, memo);
        std::memcpy(work.key, key, sizeof key);
        work.valid = true;
    }
    state.moonRise = work.moonRise;
    state.moonSet = work.moonSet;
    state.lunarDay = LunarDayAt(work.lunarDays, d);
    std::memcpy(state.lunarDayText, work.lunarDays.text, sizeof state.lunarDayText);
    result.lastNewMoon = work.lunarDays.lastNewMoon;

    double sunLongitude = 0, sunDistance = 0;
    SunLongitudeAndDistance(d, sunLongitude, sunDistance, memo);
    double sunRightAscension = sunLongitude + nutation / 3600.0, sunDeclination = 0.0;
    EclipticToEquatorial(sunRightAscension, sunDeclination, obliquity);
    Horizontal(sunRightAscension, sunDeclination, theta, place.latitude, state.sunAzimuth, state.sunAltitude);
    state.sunRise = work.sunRise;
    state.sunSet = work.sunSet;

    result.light = LightVectorFromState(state);

    SkyInputs sky;
    sky.localSiderealAngle = theta;
    sky.obliquity = obliquity;
    sky.nutationInLongitude = nutation / 3600.0;
    sky.moon = PreciseMoonPlaceAt(TheoryTimeFromUniversal(d));
    sky.sunLongitude = sunLongitude;
    sky.sunDistance = sunDistance;
    result.sky = ComputeMoonSky(sky, place);
    result.allDay = work.allDay;
    result.phase = PhaseAt(work.phases, work.phaseName, d, IlluminatedFraction(sky));
    result.nextEclipse = work.nextEclipse;

    if (physical) {
        const MoonPhysicalInputs inputs = {
            d,           moonLongitude,     moonLatitude, moonParallax,       sunLongitude,
            sunDistance, nutation / 3600.0, obliquity,    moonRightAscension, moonDeclination,
            theta,       place.latitude};
        ComputeMoonPhysical(inputs, result.physical, memo);
    }
    return result;
}

void RotateAboutAxis(double& x, double& y, double& z, double angleDegrees, RotationAxis axis) {
    const double a = angleDegrees * kRadiansPerDegree;
    const double c = std::cos(a), s = std::sin(a);
    const double x0 = x, y0 = y, z0 = z;
    if (axis == AxisX) {
        y = c * y0 + s * z0;
        z = c * z0 - s * y0;
    } else if (axis == AxisY) {
        x = c * x0 - s * z0;
        z = s * x0 + c * z0;
    } else {
        x = c * x0 + s * y0;
        y = c * y0 - s * x0;
    }
}

LightVector LightVectorFromState(const MoonStateRecord& state) {
    const double sunAzimuth = state.sunAzimuth * kRadiansPerDegree;
    const double sunHeight = state.sunAltitude * kRadiansPerDegree;
    LightVector v;
    v.x = std::cos(sunHeight) * std::sin(sunAzimuth) * kLightVectorLength;
    v.y = std::sin(sunHeight) * kLightVectorLength;
    v.z = -std::cos(sunHeight) * std::cos(sunAzimuth) * kLightVectorLength;
    RotateAboutAxis(v.x, v.y, v.z, -state.moonAzimuth, AxisY);
    RotateAboutAxis(v.x, v.y, v.z, state.moonAltitude, AxisX);
    return v;
}
