#include "dialog/coordinates.h"

#include <math.h>
#include <stdio.h>

DegreeParts SplitDegrees(double angle) {
    double a = fabs(angle);
    DegreeParts p;
    p.degrees = static_cast<int>(a);
    double c = (a - p.degrees) * 60.0;
    p.minutes = static_cast<int>(c);
    p.seconds = static_cast<int>(floor((c - p.minutes) * 60.0 + 0.5));
    if (p.seconds == 60) {
        p.seconds = 0;
        p.minutes += 1;
    }
    if (p.minutes == 60) {
        p.minutes = 0;
        p.degrees += 1;
    }
    return p;
}

double JoinDegrees(double degrees, double minutes, double seconds) {
    return degrees + minutes * (1.0 / 60.0) + seconds * (1.0 / 3600.0);
}

bool ParseWholeField(const char* text, int* value) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    long n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < 999999) n = n * 10 + (*p - '0');
        ++p;
    }
    while (*p == ' ' || *p == '\t') ++p;  // only blanks may follow
    if (*p != 0) return false;
    *value = static_cast<int>(n < 999999 ? n : 999999);
    return true;
}

int CoordinateFieldMax(CoordinateField field) {
    if (field == LatitudeDegreesField) return 90;
    if (field == LongitudeDegreesField) return 180;
    return 59;
}

CoordinateCheck CheckCoordinateFields(const std::string (&fields)[CoordinateFieldCount]) {
    CoordinateCheck check = {CoordinatesSound, LatitudeDegreesField, 0.0, 0.0};
    int v[CoordinateFieldCount];
    for (int i = 0; i < CoordinateFieldCount; ++i) {
        CoordinateField field = static_cast<CoordinateField>(i);
        bool degrees = field == LatitudeDegreesField || field == LongitudeDegreesField;
        // The degrees are checked as a whole angle below, so 91 reads as a latitude
        // beyond the pole rather than as a malformed field.
        if (!ParseWholeField(fields[i].c_str(), &v[i]) || (!degrees && v[i] > CoordinateFieldMax(field))) {
            check.problem = FieldNotWhole;
            check.field = field;
            return check;
        }
    }
    check.latitude = JoinDegrees(v[0], v[1], v[2]);
    check.longitude = JoinDegrees(v[3], v[4], v[5]);
    if (check.longitude > 180.0) {
        check.problem = LongitudeOutOfRange;
        check.field = LongitudeDegreesField;
    } else if (check.latitude > 90.0) {
        check.problem = LatitudeOutOfRange;
        check.field = LatitudeDegreesField;
    }
    return check;
}

std::string FormatAddConfirmation(const char* addConfirm, const char* nameLabel, const char* name,
                                  const char* latitudeLabel, double latitude, const char* longitudeLabel,
                                  double longitude) {
    DegreeParts la = SplitDegrees(latitude);
    DegreeParts lo = SplitDegrees(longitude);
    std::string text = addConfirm;
    char line[700];
    snprintf(line, sizeof line, "%s: %s\n\r", nameLabel, name);
    text += line;
    // \xB0 is the degree sign of the single-byte code pages the program shows.
    snprintf(line, sizeof line, "%s: %d\xB0%d'%d\" %c  ", latitudeLabel, la.degrees, la.minutes, la.seconds,
             latitude > 0 ? 'N' : 'S');
    text += line;
    snprintf(line, sizeof line, "%s: %d\xB0%d'%d\" %c \n\r", longitudeLabel, lo.degrees, lo.minutes,
             lo.seconds, longitude > 0 ? 'E' : 'W');
    text += line;
    return text;
}
