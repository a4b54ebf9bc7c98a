// selenarium-almanac: prints the moon state, the light vector, the last new moon, the
// Moon's physical ephemeris and the lunar eclipse for an instant, a place and a zone, and the
// Moon as seen from the place: heights through the air, azimuths from the north, the phase,
// the next principal phases and the next lunar eclipse.
//   selenarium-almanac [--utc YYYY-MM-DDTHH:MM:SS] [--lat DEG] [--lon DEG] [--zone HOURS] [--json]
#include <cmath>
#include <cstdio>
#include <string>

#include "almanac_options.h"
#include "ephemeris/lunar_day.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/compass.h"
#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/system_clock.h"
#include "ephemeris/time_scale.h"

namespace {

// A UT day number as ISO 8601 to the nearest second, e.g. "2025-09-07T18:11:49Z".
std::string IsoUtc(double dayNumber) {
    const double unixSeconds = (dayNumber + 10957.5) * 86400.0;  // day 0 is 2000-01-01 12:00
    const DateTimeRecord r = UtcRecordFromUnixSeconds(std::llround(unixSeconds));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04.0f-%02.0f-%02.0fT%02.0f:%02.0f:%02.0fZ", r.year, r.month, r.day,
                  r.hour, r.minute, r.second);
    return buffer;
}

// A magnitude while an eclipse is on, else JSON's null: far from the shadow the figures
// (like -259.8) say nothing.
std::string Magnitude(LunarEclipseKind kind, double magnitude) {
    if (kind == LunarEclipseNone) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", magnitude);
    return buffer;
}

void PrintSkyJson(const MoonEphemeris& e) {
    const MoonSkyRecord& sky = e.sky;
    std::printf("\"moonTopocentricAltitude\": %.17g, \"moonApparentAltitude\": %.17g, ", sky.moon.altitude,
                sky.moon.apparentAltitude);
    std::printf("\"sunApparentAltitude\": %.17g, \"moonAzimuthFromNorth\": %.17g, ", sky.sun.apparentAltitude,
                sky.moon.azimuth);
    std::printf("\"sunAzimuthFromNorth\": %.17g, \"moonCompassPoint\": \"%s\", \"sunCompassPoint\": \"%s\", ",
                sky.sun.azimuth, CompassPointName(sky.moon.compassPoint),
                CompassPointName(sky.sun.compassPoint));
    std::printf("\"topocentricDistance\": %.17g, \"apparentDiameter\": %.17g, ", sky.moon.distanceKm,
                sky.moonApparentDiameter);
    std::printf("\"moonAllDay\": \"%s\", \"sunAllDay\": \"%s\", ", AllDayStateId(e.allDay.moon),
                AllDayStateId(e.allDay.sun));
    const MoonPhaseRecord& phase = e.phase;
    std::printf("\"phaseName\": \"%s\", \"illuminatedPercent\": %.17g, \"ageDays\": %.17g, ",
                MoonPhaseId(phase.name), 100.0 * phase.illuminatedFraction, phase.ageDays);
    std::printf("\"nextNewMoon\": \"%s\", \"nextFirstQuarter\": \"%s\", ", IsoUtc(phase.nextNewMoon).c_str(),
                IsoUtc(phase.nextFirstQuarter).c_str());
    std::printf("\"nextFullMoon\": \"%s\", \"nextLastQuarter\": \"%s\", ", IsoUtc(phase.nextFullMoon).c_str(),
                IsoUtc(phase.nextLastQuarter).c_str());
    const NextEclipseRecord& next = e.nextEclipse;
    if (next.kind == LunarEclipseNone) {
        std::printf("\"nextEclipse\": null, ");
        return;
    }
    std::printf("\"nextEclipse\": {\"peak\": \"%s\", \"type\": \"%s\", \"umbralMagnitude\": %.17g, ",
                IsoUtc(next.greatest).c_str(), LunarEclipseKindName(next.kind), next.umbralMagnitude);
    std::printf("\"penumbralMagnitude\": %.17g, \"visible\": \"%s\"}, ", next.penumbralMagnitude,
                EclipseVisibilityId(next.visibility));
}

void PrintJson(const MoonEphemeris& e, const EarthShadowRecord& eclipse) {
    const MoonStateRecord& s = e.state;
    std::printf("{\"moonAzimuth\": %.17g, \"moonAltitude\": %.17g, \"moonRise\": %.17g, \"moonSet\": %.17g, ",
                s.moonAzimuth, s.moonAltitude, s.moonRise, s.moonSet);
    std::printf("\"sunAzimuth\": %.17g, \"sunAltitude\": %.17g, \"sunRise\": %.17g, \"sunSet\": %.17g, ",
                s.sunAzimuth, s.sunAltitude, s.sunRise, s.sunSet);
    // The text holds digits, '/', '(', ')' and ':' only; nothing to escape.
    std::printf("\"lunarDay\": %.17g, \"lunarDayText\": \"%s\", ", s.lunarDay, s.lunarDayText);
    std::printf("\"lightVector\": [%.17g, %.17g, %.17g], \"lastNewMoon\": %.17g, ", e.light.x, e.light.y,
                e.light.z, e.lastNewMoon);
    const MoonPhysicalRecord& p = e.physical;
    std::printf("\"librationLongitude\": %.17g, \"librationLatitude\": %.17g, \"axisPositionAngle\": %.17g, ",
                p.librationLongitude, p.librationLatitude, p.axisPositionAngle);
    std::printf("\"parallacticAngle\": %.17g, \"faceAngle\": %.17g, \"colongitude\": %.17g, ",
                p.parallacticAngle, p.faceAngle, p.colongitude);
    std::printf("\"subsolarLatitude\": %.17g, \"illuminatedFraction\": %.17g, \"moonDistance\": %.17g, ",
                p.subsolarLatitude, p.illuminatedFraction, p.moonDistance);
    PrintSkyJson(e);
    std::printf("\"eclipseType\": \"%s\", \"umbralMagnitude\": %s, \"penumbralMagnitude\": %s}\n",
                LunarEclipseKindName(eclipse.kind), Magnitude(eclipse.kind, eclipse.umbralMagnitude).c_str(),
                Magnitude(eclipse.kind, eclipse.penumbralMagnitude).c_str());
}

std::string EventText(double hours) {
    char buffer[64];
    if (std::fabs(hours) > 1e100) {
        std::snprintf(
            buffer, sizeof buffer, "%g (%s)", hours,
            hours < 0 ? "no event: before the date or never rises" : "no event: after the date or stays up");
    } else {
        char clock[16];
        std::snprintf(buffer, sizeof buffer, "%.6f h (%s)", hours, FormatClockTime(clock, hours));
    }
    return buffer;
}

void PrintSkyPlace(const char* body, const SkyPlaceRecord& place) {
    std::printf(
        "%s from the place: altitude %.4f deg (apparent %.4f), azimuth %.4f deg from north (%s), "
        "%.1f km\n",
        body, place.altitude, place.apparentAltitude, place.azimuth, CompassPointName(place.compassPoint),
        place.distanceKm);
}

void PrintSkyText(const MoonEphemeris& e) {
    PrintSkyPlace("moon", e.sky.moon);
    PrintSkyPlace("sun ", e.sky.sun);
    std::printf("moonApparentDiameter %.3f arcmin (from the Earth's centre %.3f)\n",
                e.sky.moonApparentDiameter, e.sky.moonGeocentricDiameter);
    std::printf("allDay               moon %s, sun %s\n", AllDayStateId(e.allDay.moon),
                AllDayStateId(e.allDay.sun));
    const MoonPhaseRecord& phase = e.phase;
    std::printf("phase                %s, %.1f %% lit, age %.0f d %.0f h\n", MoonPhaseId(phase.name),
                100.0 * phase.illuminatedFraction, std::floor(phase.ageDays),
                std::floor((phase.ageDays - std::floor(phase.ageDays)) * 24.0));
    std::printf("nextNewMoon          %s\n", IsoUtc(phase.nextNewMoon).c_str());
    std::printf("nextFirstQuarter     %s\n", IsoUtc(phase.nextFirstQuarter).c_str());
    std::printf("nextFullMoon         %s\n", IsoUtc(phase.nextFullMoon).c_str());
    std::printf("nextLastQuarter      %s\n", IsoUtc(phase.nextLastQuarter).c_str());
    const NextEclipseRecord& next = e.nextEclipse;
    if (next.kind == LunarEclipseNone) {
        std::printf("nextEclipse          none found\n");
    } else {
        std::printf(
            "nextEclipse          %s, %s (umbral magnitude %.4f, penumbral %.4f), seen from the place: %s\n",
            IsoUtc(next.greatest).c_str(), LunarEclipseKindName(next.kind), next.umbralMagnitude,
            next.penumbralMagnitude, EclipseVisibilityId(next.visibility));
    }
}

void PrintText(const DateTimeRecord& utc, double zone, const ObserverPlaceRecord& place,
               const MoonEphemeris& e, const EarthShadowRecord& eclipse) {
    const MoonStateRecord& s = e.state;
    std::printf("instant       %04.0f-%02.0f-%02.0f %02.0f:%02.0f:%02.0f UT\n", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
    std::printf("place         latitude %.6f, longitude %.6f\n", place.latitude, place.longitude);
    std::printf("zone          %+.4f h\n", zone);
    std::printf("moonAzimuth   %.6f deg\n", s.moonAzimuth);
    std::printf("moonAltitude  %.6f deg\n", s.moonAltitude);
    std::printf("moonRise      %s\n", EventText(s.moonRise).c_str());
    std::printf("moonSet       %s\n", EventText(s.moonSet).c_str());
    std::printf("sunAzimuth    %.6f deg\n", s.sunAzimuth);
    std::printf("sunAltitude   %.6f deg\n", s.sunAltitude);
    std::printf("sunRise       %s\n", EventText(s.sunRise).c_str());
    std::printf("sunSet        %s\n", EventText(s.sunSet).c_str());
    std::printf("lunarDay      %.0f\n", s.lunarDay);
    std::printf("lunarDayText  %s\n", s.lunarDayText);
    std::printf("lightVector   (%.4f, %.4f, %.4f) x 1e19\n", e.light.x / kLightVectorLength,
                e.light.y / kLightVectorLength, e.light.z / kLightVectorLength);
    DateTimeRecord newMoon = {};
    DateFromDayNumber(e.lastNewMoon, newMoon);
    std::printf("lastNewMoon   %.6f (%04.0f-%02.0f-%02.0f %02.0f:%02.0f UT)\n", e.lastNewMoon, newMoon.year,
                newMoon.month, newMoon.day, newMoon.hour, newMoon.minute);
    const MoonPhysicalRecord& p = e.physical;
    std::printf("librationLongitude   %.4f deg (east positive)\n", p.librationLongitude);
    std::printf("librationLatitude    %.4f deg (north positive)\n", p.librationLatitude);
    std::printf("axisPositionAngle    %.4f deg (P, from north through east)\n", p.axisPositionAngle);
    std::printf("parallacticAngle     %.4f deg (q, positive west of the meridian)\n", p.parallacticAngle);
    std::printf("faceAngle            %.4f deg (P - q, north pole from straight up, counter-clockwise)\n",
                p.faceAngle);
    std::printf("colongitude          %.4f deg\n", p.colongitude);
    std::printf("subsolarLatitude     %.4f deg\n", p.subsolarLatitude);
    std::printf("illuminatedFraction  %.4f\n", p.illuminatedFraction);
    std::printf("moonDistance         %.1f km\n", p.moonDistance);
    if (eclipse.kind == LunarEclipseNone) {
        std::printf("eclipse              none\n");
    } else {
        std::printf("eclipse              %s (umbral magnitude %.4f, penumbral %.4f)\n",
                    LunarEclipseKindName(eclipse.kind), eclipse.umbralMagnitude, eclipse.penumbralMagnitude);
    }
    PrintSkyText(e);
}

}  // namespace

int main(int argc, char** argv) {
    AlmanacOptions options;
    std::string error;
    if (!ParseAlmanacOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "selenarium-almanac: %s\n", error.c_str());
        return 2;
    }
    const long long seconds = options.haveInstant ? options.unixSeconds : SystemClockSeconds();
    const double zone = options.haveZone ? options.zoneHours : ZoneOffsetHoursAt(seconds);
    const DateTimeRecord utc = UtcRecordFromUnixSeconds(seconds);
    const ObserverPlaceRecord place = {options.latitude, options.longitude};
    const MoonEphemeris e = ComputeMoonEphemeris(utc, zone, place, nullptr);
    if (e.status != EphemerisOk) {
        std::fprintf(stderr,
                     "selenarium-almanac: the instant, zone or place is out of the ephemeris' range\n");
        return 2;
    }
    const EarthShadowRecord eclipse = EarthShadowAt(DayNumber(utc));
    if (options.json) {
        PrintJson(e, eclipse);
    } else {
        PrintText(utc, zone, place, e, eclipse);
    }
    return 0;
}
