// The screensaver's settings read from the registry at the start of a run.
#include "settings/saver_settings.h"

#include <windows.h>

#include <cstring>

#include "settings/default_place.h"
#include "settings/settings_store.h"

namespace {

void ReadTexturePath(const char* valueName, char* path) {
    std::memset(path, 0, kTexturePathBufferSize);
    if (!ReadSettingString(kSettingsSubKey, valueName, path, kTexturePathBufferSize)) {
        std::strcpy(path, kMissingTexturePath);
    }
}

bool ReadSwitch(const char* valueName, bool fallback) {
    unsigned char value = fallback ? 1 : 0;
    ReadSetting(kSettingsSubKey, valueName, &value, sizeof value);
    return value != 0;
}

long StandardZoneBias() {
    TIME_ZONE_INFORMATION zone;
    std::memset(&zone, 0, sizeof zone);
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
    return zone.Bias;
}

}  // namespace

SaverSettings ReadSaverSettings() {
    SaverSettings settings = {};
    const int languageValue = ReadLanguageSetting();
    settings.language = LanguageFromSetting(languageValue, CurrentUiLanguage());
    SetUiLanguage(settings.language);
    LoadUiStrings();

    ReadTexturePath(kSettingTextureFull, settings.texturePathFull);
    ReadTexturePath(kSettingTexturePreview, settings.texturePathPreview);
    settings.showText = ReadSwitch(kSettingShowText, kDefaultShowText != 0);
    settings.showStars = ReadSwitch(kSettingShowStar, kDefaultShowStar != 0);
    int skyView = kDefaultSkyView;
    ReadSetting(kSettingsSubKey, kSettingSkyView, &skyView, sizeof skyView);
    settings.skyView = SkyViewFromSetting(skyView) == 1;

    double latitude = 0.0;
    if (ReadSetting(kSettingsSubKey, kSettingLatitude, &latitude, sizeof latitude)) {
        settings.latitude = latitude;
    } else {
        settings.latitude = DefaultLatitude(settings.language == UiRussian);
        settings.placeUnset = true;
    }
    double longitude = 0.0;
    if (ReadSetting(kSettingsSubKey, kSettingLongitude, &longitude, sizeof longitude)) {
        settings.longitude = longitude;
    } else {
        settings.longitude = DefaultLongitudeFromBias(StandardZoneBias());
        settings.placeUnset = true;
    }
    return settings;
}
