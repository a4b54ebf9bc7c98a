// Up or down all day, from the body's heights where they turn during a date without rise and
// set.
#include "ephemeris/all_day.h"

#include <cmath>
#include <initializer_list>

#include "ephemeris/angles.h"
#include "ephemeris/coordinates.h"
#include "ephemeris/moon_position.h"
#include "ephemeris/nutation.h"
#include "ephemeris/sun_position.h"

const char* AllDayStateId(AllDayState state) {
    switch (state) {
    case AllDayNone:
        return "none";
    case AllDayUp:
        return "up";
    case AllDayDown:
        return "down";
    }
    return "";
}

namespace {

struct BodyPlace {
    double height;     // geocentric, degrees
    double hourAngle;  // degrees, [0, 360)
};

// The body's geocentric height and hour angle at a day number, by the chain the rise and set
// search iterates on.
BodyPlace PlaceAt(Body body, double t, const ObserverPlaceRecord& place, SeriesMemo* memo) {
    double longitude = body == BodyMoon ? MoonLongitude(t, memo) : SunLongitude(t, memo);
    double latitude = body == BodyMoon ? MoonLatitude(t, memo) : 0.0;
    longitude += NutationInLongitude(t, memo) / 3600.0;
    EclipticToEquatorial(longitude, latitude, TrueObliquity(t, memo));
    const double siderealAngle = SiderealTimeAt(t, memo) * 15.0 + place.longitude;
    BodyPlace p;
    p.hourAngle = ReduceDegrees(siderealAngle - longitude);
    EquatorialToHorizontal(longitude, latitude, siderealAngle, place.latitude);
    p.height = latitude;
    return p;
}

}  // namespace

AllDayState AllDayStateOf(Body body, double riseHours, double setHours, const DateTimeRecord& localMidnight,
                          const ObserverPlaceRecord& place, SeriesMemo* memo) {
    if (std::fabs(riseHours) < 1e100 || std::fabs(setHours) < 1e100) return AllDayNone;
    const double j = DayNumber(localMidnight);
    const double threshold = -RiseSetDepression(body, j, memo);
    // A height turns only where the body crosses the meridian (hour angle 0 above the pole,
    // 180 below it), so the date's highest and lowest heights stand among its ends and its
    // crossings. The hour angle grows by some 348 degrees a day for the Moon and 360 for the
    // Sun; near a crossing the height hardly changes, so that pace places it closely enough.
    const double degreesPerDay = body == BodyMoon ? 347.8 : 360.0;
    const BodyPlace start = PlaceAt(body, j, place, memo);
    int above = start.height > threshold ? 1 : 0, samples = 1;
    const double upper = ReduceDegrees(-start.hourAngle) / degreesPerDay;
    const double lower = ReduceDegrees(180.0 - start.hourAngle) / degreesPerDay;
    for (double dt : {upper, lower, 1.0}) {
        if (!(dt > 0.0 && dt <= 1.0)) continue;  // a crossing on the next date, or at the start
        above += PlaceAt(body, j + dt, place, memo).height > threshold ? 1 : 0;
        ++samples;
    }
    if (above == samples) return AllDayUp;
    if (above == 0) return AllDayDown;
    return AllDayNone;
}
