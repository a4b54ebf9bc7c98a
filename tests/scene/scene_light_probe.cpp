// Prints the light vector the scene would use now (the clock and TZ of this process)
// for an observer: scene_light_probe LATITUDE LONGITUDE  ->  "x y z" scaled to unit length.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/system_clock.h"
#include "ephemeris/time_scale.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: scene_light_probe LATITUDE LONGITUDE\n");
        return 2;
    }
    const ObserverPlaceRecord place = {std::atof(argv[1]), std::atof(argv[2])};
    const long long seconds = SystemClockSeconds();
    const MoonEphemeris ephemeris =
        ComputeMoonEphemeris(UtcRecordFromUnixSeconds(seconds), ZoneOffsetHoursAt(seconds), place, nullptr);
    if (ephemeris.status != EphemerisOk) return 1;
    const LightVector& light = ephemeris.light;
    const double length = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    if (!(length > 0)) return 1;
    std::printf("%.6f %.6f %.6f\n", light.x / length, light.y / length, light.z / length);
    return 0;
}
