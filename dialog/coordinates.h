// Degrees, minutes and seconds as the dialog shows them. Portable.
#ifndef SELENARIUM_DIALOG_COORDINATES_H
#define SELENARIUM_DIALOG_COORDINATES_H

#include <string>

struct DegreeParts {
    int degrees;
    int minutes;
    int seconds;
};

// Whole degrees, minutes and seconds of |angle|; seconds rounded half up, a rounded 60
// carries into the minutes and a 60 there into the degrees.
DegreeParts SplitDegrees(double angle);

// Combines the three fields into degrees (no sign).
double JoinDegrees(double degrees, double minutes, double seconds);

// The six coordinate fields of the dialog, in its order.
enum CoordinateField {
    LatitudeDegreesField,
    LatitudeMinutesField,
    LatitudeSecondsField,
    LongitudeDegreesField,
    LongitudeMinutesField,
    LongitudeSecondsField,
    CoordinateFieldCount
};

// A field's text as a whole number: blanks around it are ignored and an empty field is 0.
// False for anything else (a sign, a decimal point, a letter). Values too large for any
// field are held at 999999.
bool ParseWholeField(const char* text, int* value);

// The largest value a field takes: 90 or 180 for the degrees, 59 for minutes and seconds.
int CoordinateFieldMax(CoordinateField field);

enum CoordinateProblem {
    CoordinatesSound,
    FieldNotWhole,        // the field is no whole number from 0 to its largest value
    LongitudeOutOfRange,  // the whole longitude is beyond 180 degrees
    LatitudeOutOfRange,   // the whole latitude is beyond 90 degrees
};

struct CoordinateCheck {
    CoordinateProblem problem;
    CoordinateField field;  // the field to put right
    double latitude;        // degrees without sign, when sound
    double longitude;
};

// Checks the six field texts: each in the dialog's order must be a whole number (the
// minutes and seconds at most 59); then the longitude may not exceed 180 degrees and the
// latitude 90, longitude first. The degree fields of the range problems are the ones to
// put right.
CoordinateCheck CheckCoordinateFields(const std::string (&fields)[CoordinateFieldCount]);

// The text asking to confirm a new place: addConfirm, then "name: place", then the
// latitude and longitude in degrees, minutes and seconds with N/S and E/W.
std::string FormatAddConfirmation(const char* addConfirm, const char* nameLabel, const char* name,
                                  const char* latitudeLabel, double latitude, const char* longitudeLabel,
                                  double longitude);

#endif
