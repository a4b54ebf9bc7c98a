// The moon state of the last update in process-wide records, for callers that have not
// moved to ComputeMoonEphemeris (moon_ephemeris.h): the update wrappers fill them from it.
#ifndef SELENARIUM_EPHEMERIS_MOON_STATE_H
#define SELENARIUM_EPHEMERIS_MOON_STATE_H

#include "ephemeris/moon_ephemeris.h"

// The caller fills ObserverPlace; the updates fill MoonState and MoonPhysical. All zero
// before the first update.
extern MoonStateRecord MoonState;
extern ObserverPlaceRecord ObserverPlace;
extern MoonPhysicalRecord MoonPhysical;

// Recomputes MoonState and MoonPhysical for the system clock's current moment, the
// system's zone offset at that moment and ObserverPlace. Returns 1, or -1 with both
// records left as they were when ObserverPlace is not a place (EphemerisInvalidInput).
int UpdateMoonState();

// The same for a UT instant and a zone offset in hours, east positive.
int UpdateMoonStateAt(const DateTimeRecord& utc, double zoneHours);

// The light vector (LightVectorFromState) of MoonState.
void SunLightVector(double& x, double& y, double& z);

#endif
