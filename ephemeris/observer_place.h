// The observer's place on the Earth, as the ephemeris takes it.
#ifndef SELENARIUM_EPHEMERIS_OBSERVER_PLACE_H
#define SELENARIUM_EPHEMERIS_OBSERVER_PLACE_H

// Geographic latitude and longitude in degrees, north and east positive. No time zone: the
// caller passes the zone offset with the instant.
struct ObserverPlaceRecord {
    double latitude;
    double longitude;
};

#endif
