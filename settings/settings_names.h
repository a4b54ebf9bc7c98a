// Names and defaults of the persistent settings, shared by the screensaver, its
// configuration dialog and the installer. Portable: no Windows headers.
#ifndef SELENARIUM_SETTINGS_SETTINGS_NAMES_H
#define SELENARIUM_SETTINGS_SETTINGS_NAMES_H

// Below HKEY_CURRENT_USER; the sub-key name is appended to the product key.
#define SETTINGS_PRODUCT_KEY "SOFTWARE\\Kestrelwick\\Selenarium"
constexpr const char kSettingsProductKey[] = SETTINGS_PRODUCT_KEY;
constexpr const char kSettingsKeyPrefix[] = SETTINGS_PRODUCT_KEY "\\";
constexpr const char kSettingsSubKey[] = "Setting";
// Longest composed key path, in bytes without the NUL.
constexpr unsigned kSettingsKeyPathMax = 199;

// Value names. The four paths are REG_SZ; every other value is REG_BINARY holding the
// raw little-endian integer or IEEE double.
constexpr const char kSettingTextureFull[] = "textures00";             // REG_SZ path
constexpr const char kSettingTexturePreview[] = "textures01";          // REG_SZ path
constexpr const char kSettingPlacesEnglish[] = "places00";             // path of town_en
constexpr const char kSettingPlacesRussian[] = "places01";             // path of town_ru
constexpr const char kSettingLanguage[] = "Language";                  // 4 bytes: 0 English, 1 Russian
constexpr const char kSettingShowStar[] = "ShowStar";                  // 1 byte
constexpr const char kSettingShowText[] = "ShowText";                  // 1 byte
constexpr const char kSettingLatitude[] = "Latitude";                  // 8-byte double, north positive
constexpr const char kSettingLongitude[] = "Longitude";                // 8-byte double, east positive
constexpr const char kSettingPlaceOther[] = "PlaceOther";              // 1 byte: 1 = typed by hand
constexpr const char kSettingCityCurrentEnglish[] = "CityCurrent_en";  // 4 bytes, box position
constexpr const char kSettingCityCurrentRussian[] = "CityCurrent_ru";  // 4 bytes, box position
constexpr const char kSettingSkyView[] = "SkyView";  // 4 bytes: 1 Moon as in the sky, 0 classic

// The longest install folder the installer takes, in characters before its closing
// backslash.
constexpr unsigned kInstallFolderMaxChars = 298;
// Buffer sizes the readers use: room for any path below the longest install folder (the
// folder, its backslash, a file name and the NUL), with a margin for longer file names.
constexpr unsigned kSettingsPathBufferSize = 512;
constexpr unsigned kTexturePathBufferSize = kSettingsPathBufferSize;
constexpr unsigned kPlacesPathBufferSize = kSettingsPathBufferSize;
static_assert(kInstallFolderMaxChars + 1 + 64 < kSettingsPathBufferSize, "paths below the folder fit");

// Defaults when a value is missing or unreadable.
constexpr const char kMissingTexturePath[] = "null";
constexpr int kDefaultLanguageValue = 0;
constexpr unsigned char kDefaultShowStar = 1;
constexpr unsigned char kDefaultShowText = 1;
constexpr unsigned char kDefaultPlaceOther = 0;
constexpr int kNoCurrentCity = -1;
constexpr int kDefaultSkyView = 1;
// The view a stored SkyView value selects: 0 is the classic view; 1, and any other value
// (a hand-edited one included), the Moon as in the sky.
constexpr int SkyViewFromSetting(int stored) { return stored == 0 ? 0 : 1; }
// The screensaver's latitude when none is stored, by language.
constexpr double kSaverDefaultLatitudeEnglish = 40.0;
constexpr double kSaverDefaultLatitudeRussian = 55.0;
// The configuration dialog's place when none is stored: 55 deg 08' N, 60 deg 08' E.
constexpr double kDialogDefaultLatitude = 55.133333333333333;
constexpr double kDialogDefaultLongitude = 60.133333333333333;

#endif
