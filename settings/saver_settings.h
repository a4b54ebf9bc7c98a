// What the screensaver reads from the settings key at the start of a run: the language,
// the switches, the observer's place and the two texture paths. Read once; the scene keeps
// its own copy.
#ifndef SELENARIUM_SETTINGS_SAVER_SETTINGS_H
#define SELENARIUM_SETTINGS_SAVER_SETTINGS_H

#include "settings/settings_names.h"
#include "strings/ui_strings.h"

struct SaverSettings {
    UiLanguage language;
    bool showText;
    bool showStars;
    bool skyView;      // the Moon as it stands in the sky; else the classic fixed view
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
    bool placeUnset;   // no place stored: the defaults above stand in, and the panel says so
    char texturePathFull[kTexturePathBufferSize];
    char texturePathPreview[kTexturePathBufferSize];
};

// Reads the settings key (the user's values, the machine-wide defaults behind them) and
// makes the chosen language current for the strings and the C runtime. A missing value,
// or one that breaks its rule (settings/stored_setting.h), gives its default: the place
// from the language and the system's time zone, "null" for a texture path. Nothing is
// written but a missing Language.
SaverSettings ReadSaverSettings();

#endif
