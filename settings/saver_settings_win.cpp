// The screensaver's settings read from the registry at the start of a run; each value by
// its rule (settings/stored_setting.h), its default when it breaks it.
#include "settings/saver_settings.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "settings/default_place.h"
#include "settings/settings_store.h"
#include "settings/stored_setting.h"

namespace {

StoredSetting Stored(const char* valueName) { return ReadStoredSetting(kSettingsSubKey, valueName); }

void ReadTexturePath(const char* valueName, char* path) {
    std::string text;
    if (!PathFromStored(Stored(valueName), kTexturePathBufferSize, &text)) text = kMissingTexturePath;
    std::memset(path, 0, kTexturePathBufferSize);
    // The rule leaves room for the NUL.
    std::memcpy(path, text.data(),
                text.size() < kTexturePathBufferSize ? text.size() : kTexturePathBufferSize - 1);
}

bool ReadSwitch(const char* valueName, bool fallback) {
    bool on = fallback;
    SwitchFromStored(Stored(valueName), &on);
    return on;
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
    IntegerFromStored(Stored(kSettingSkyView), &skyView);
    settings.skyView = SkyViewFromSetting(skyView) == 1;

    double latitude = 0.0;
    if (AngleFromStored(Stored(kSettingLatitude), SettingKind::Latitude, &latitude)) {
        settings.latitude = latitude;
    } else {
        settings.latitude = DefaultLatitude(settings.language == UiRussian);
        settings.placeUnset = true;
    }
    double longitude = 0.0;
    if (AngleFromStored(Stored(kSettingLongitude), SettingKind::Longitude, &longitude)) {
        settings.longitude = longitude;
    } else {
        settings.longitude = DefaultLongitudeFromBias(StandardZoneBias());
        settings.placeUnset = true;
    }
    return settings;
}
