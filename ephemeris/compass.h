// Azimuths as a compass reads them.
#ifndef SELENARIUM_EPHEMERIS_COMPASS_H
#define SELENARIUM_EPHEMERIS_COMPASS_H

// The points of a 16-point compass, clockwise from the north.
const int kCompassPoints = 16;

// An azimuth counted from the south towards the west (the moon state's way, any range) as
// counted from the north through the east, in [0, 360).
double AzimuthFromNorth(double azimuthFromSouth);

// The nearest of the 16 points to an azimuth from the north (degrees, any range): 0 N,
// 1 NNE, 2 NE, ... 15 NNW; a point's sector runs 11.25 degrees either side of it.
int CompassPoint(double azimuthFromNorth);

// "N", "NNE", "NE", ... "NNW"; "" for an index outside 0..15.
const char* CompassPointName(int point);

#endif
