// The update wrappers: ComputeMoonEphemeris for the process-wide records, with one date
// cache of their own.
#include "ephemeris/moon_state.h"

#include "ephemeris/system_clock.h"

MoonStateRecord MoonState = {};
ObserverPlaceRecord ObserverPlace = {};
MoonPhysicalRecord MoonPhysical = {};

namespace {

EphemerisDateCache wrapperCache = {};

}  // namespace

int UpdateMoonStateAt(const DateTimeRecord& utc, double zoneHours) {
    const MoonEphemeris e = ComputeMoonEphemeris(utc, zoneHours, ObserverPlace, &wrapperCache);
    if (e.status != EphemerisOk) return -1;
    MoonState = e.state;
    MoonPhysical = e.physical;
    return 1;
}

int UpdateMoonState() {
    const long long seconds = SystemClockSeconds();
    return UpdateMoonStateAt(UtcRecordFromUnixSeconds(seconds), ZoneOffsetHoursAt(seconds));
}

void SunLightVector(double& x, double& y, double& z) {
    const LightVector v = LightVectorFromState(MoonState);
    x = v.x;
    y = v.y;
    z = v.z;
}
