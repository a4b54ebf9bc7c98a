// Texts of the information panel: angles in degrees, minutes and seconds, clock times
// of rising and setting, the length of the day and the lunar eclipse in progress.
#ifndef SELENARIUM_SCENE_PANEL_FORMAT_H
#define SELENARIUM_SCENE_PANEL_FORMAT_H

#include <cstddef>

#include "ephemeris/lunar_eclipse.h"
#include "strings/ui_strings.h"

// Times whose magnitude exceeds this are the "no event" markers of the moon state.
const double kNoEventLimit = 1e100;

// "12° 30' 00"" (degree sign byte 0xB0); negative angles get a leading minus sign.
void FormatAngle(double angle, char* text, size_t size);

// "HH:MM" of a time of day in hours, rounded to the minute; "--" for a no-event marker.
void FormatPanelTime(double hours, char* text, size_t size);

// Minutes between sunrise and sunset: 1440 when the Sun never sets, 0 when it never
// rises, -1 when only one of the two events exists on the date.
int DayLengthMinutes(double sunRise, double sunSet);

// "HH:MM" of DayLengthMinutes, or "--" when it has no value.
void FormatDayLength(double sunRise, double sunSet, char* text, size_t size);

// The Moon block's line while a lunar eclipse is in progress, from the string table (built
// first by LoadUiStrings): "Eclipse: partial 0.62" in English, "Затмение: частное 0,62" in
// Russian (Windows-1251). The magnitude is the umbral one for a partial or total eclipse,
// the penumbral one for a penumbral eclipse, to two decimals with the language's decimal
// sign whatever the C runtime's locale. Without an eclipse: false and an empty text.
bool FormatEclipseLine(const EarthShadowRecord& eclipse, UiLanguage language, char* text, size_t size);

#endif
