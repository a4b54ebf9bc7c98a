// The city box of the configuration dialog and the city file of the current language.
#include "dialog/place_box.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

#include "dialog/coordinate_edits.h"
#include "dialog/coordinates.h"
#include "dialog/dialog_ids.h"
#include "settings/settings_store.h"
#include "settings/stored_setting.h"
#include "strings/ui_text_win.h"

namespace {

HWND CityBox(const ConfigDialogState& s) { return GetDlgItem(s.dialog, IDC_CITY_BOX); }

int FindInBox(const ConfigDialogState& s, const char* name) {
    LRESULT at = UiComboFindStringExact(CityBox(s), -1, name);
    return at == CB_ERR ? -1 : static_cast<int>(at);
}

const char* PlacesPathSetting() {
    return CurrentUiLanguage() == UiEnglish ? kSettingPlacesEnglish : kSettingPlacesRussian;
}

const char* CityCurrentSetting() {
    return CurrentUiLanguage() == UiEnglish ? kSettingCityCurrentEnglish : kSettingCityCurrentRussian;
}

int& CityCurrent(PlaceList* list) {
    return CurrentUiLanguage() == UiEnglish ? list->cityCurrentEnglish : list->cityCurrentRussian;
}

// The city file's path; "" (no list) when it is missing or unreadable.
std::string ReadPlacesPath() {
    std::string path;
    PathFromStored(ReadStoredSetting(kSettingsSubKey, PlacesPathSetting()), kPlacesPathBufferSize, &path);
    return path;
}

int ReadCityCurrent(const char* name) {
    int current = kNoCurrentCity;
    IntegerFromStored(ReadStoredSetting(kSettingsSubKey, name), &current);
    return current;
}

// True when the coordinates are the user's own rather than the current city's.
bool PlaceIsOwn() {
    bool own = kDefaultPlaceOther != 0;
    SwitchFromStored(ReadStoredSetting(kSettingsSubKey, kSettingPlaceOther), &own);
    return own;
}

// The typed or picked name in the current language's code page; characters it cannot
// hold read as '?', so the name shown for confirmation is the one that gets stored.
// Read whole, so a name too long for the list is seen as such.
std::string CityBoxText(const ConfigDialogState& s) {
    std::string name;
    GetUiWindowText(CityBox(s), GetWindowTextLengthW(CityBox(s)), &name);
    return name;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// A confirmation ends with the word that the list changes whatever closes the dialog.
std::string WithListChangeNote(std::string text) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\n\r") != 0) text += "\n\r";
    return text + "\n\r" + UiString(StrListChangeStays);
}

// The name messages; the longest allowed length stands in for a "%d".
void WarnAboutName(ConfigDialogState& s, int stringId, const char* caption) {
    char text[512];
    snprintf(text, sizeof text, UiString(stringId), static_cast<int>(kPlaceNameInputMaxBytes));
    ShowDialogMessage(s, text, caption, MB_OK | MB_ICONWARNING);
    FocusDialogControl(s, IDC_CITY_BOX);
}

std::string Format(const char* pattern, const char* value) {
    std::string out;
    const char* at = strstr(pattern, "%s");
    if (at == nullptr) return pattern;
    out.assign(pattern, at);
    out += value;
    out += at + 2;
    return out;
}

// The list of the current language from its city file, and the current city of each.
void LoadPlaceList(ConfigDialogState& s) {
    PlaceList* list = &s.places;
    if (!EnsureSettingsKey()) return;
    std::string path = ReadPlacesPath();
    ClearPlaceList(list);
    list->cityCurrentRussian = ReadCityCurrent(kSettingCityCurrentRussian);
    list->cityCurrentEnglish = ReadCityCurrent(kSettingCityCurrentEnglish);
    if (path.empty()) return;
    ReadPlaceFile(path.c_str(), list);
}

// The box position of the default city of the system's time zone, or -1.
int DefaultCityIndex(ConfigDialogState& s) {
    _tzset();
    const char* names[2];
    int n = DefaultCityCandidates(_timezone, CurrentUiLanguage(), names);
    for (int i = 0; i < n; ++i) {
        int at = FindInBox(s, names[i]);
        if (at >= 0) return at;
    }
    return -1;
}

}  // namespace

void FillPlaceBox(ConfigDialogState& s) {
    PlaceList* list = &s.places;
    // The current city is applied because the list was (re)loaded, not chosen by the user.
    const bool wasAutomatic = s.automatic;
    s.automatic = true;
    LoadPlaceList(s);
    HWND box = CityBox(s);
    SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < list->count; ++i) UiComboAddString(box, list->name[i].c_str());
    int index = CityCurrent(list);
    if (index == kNoCurrentCity) {
        index = DefaultCityIndex(s);
        if (index == -1) index = 0;
    }
    if (!PlaceIsOwn()) {
        SelectPlace(s, index);
        SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    s.automatic = wasAutomatic;
}

void SelectPlace(ConfigDialogState& s, int boxIndex) {
    PlaceList* list = &s.places;
    if (boxIndex < 0) return;
    int record = -1;
    for (int i = 0; i < list->count; ++i) {
        if (FindInBox(s, list->name[i].c_str()) == boxIndex) {
            record = i;
            break;
        }
    }
    if (record < 0) return;
    CityCurrent(list) = boxIndex;
    StoreDialogSetting(s, CityCurrentSetting(), &boxIndex, 4);
    s.latitude = list->latitude[record];
    s.longitude = list->longitude[record];
    ShowCoordinates(s);
}

void AddPlace(ConfigDialogState& s) {
    PlaceList* list = &s.places;
    if (list->count >= kPlaceCapacity) {
        ShowDialogMessage(s, UiString(StrListFull), UiString(StrAddCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    std::string name = CityBoxText(s);
    if (IsBlank(name)) {
        WarnAboutName(s, StrNameMissing, UiString(StrAddCaption));
        return;
    }
    if (name.size() > kPlaceNameInputMaxBytes) {
        WarnAboutName(s, StrNameTooLong, UiString(StrAddCaption));
        return;
    }
    if (FindInBox(s, name.c_str()) >= 0) {
        ShowDialogMessage(s, Format(UiString(StrNameExists), ShortenedPlaceName(name).c_str()).c_str(),
                          UiString(StrAddCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    // A place outside the globe's range would later be stored as the observer's place.
    if (!ReadPlaceWithinRange(s)) return;
    std::string confirm =
        FormatAddConfirmation(UiString(StrAddConfirm), UiString(StrName), ShortenedPlaceName(name).c_str(),
                              UiString(StrLatitude), s.latitude, UiString(StrLongitude), s.longitude);
    if (ShowDialogMessage(s, WithListChangeNote(confirm).c_str(), UiString(StrAddCaption),
                          MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;

    PlaceRecord record = {0, static_cast<float>(s.latitude), static_cast<float>(s.longitude), 0.0f, name};
    std::string path = ReadPlacesPath();
    int fileCount = 0;
    if (!AppendPlaceToFile(path.c_str(), record, &fileCount)) {
        ShowDialogMessage(s, UiString(StrCannotCreateFile), UiString(StrObserverPlace),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    StorePlace(list, list->count, record);
    list->count = static_cast<int16_t>(list->count + 1);

    LRESULT added = UiComboAddString(CityBox(s), name.c_str());
    if (added >= 0) NoteCityBoxChange(s, static_cast<int>(added), 1);
    int at = FindInBox(s, name.c_str());
    if (at >= 0) {
        SelectPlace(s, at);
        SendMessageA(CityBox(s), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

void DeletePlace(ConfigDialogState& s) {
    PlaceList* list = &s.places;
    std::string name = CityBoxText(s);
    int at = FindInBox(s, name.c_str());
    if (name.empty() || at < 0) {
        std::string text = name.empty() ? std::string(UiString(StrNoCitySelected))
                                        : Format(UiString(StrNameAbsent), ShortenedPlaceName(name).c_str());
        ShowDialogMessage(s, text.c_str(), UiString(StrDeleteCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    std::string confirm = std::string(UiString(StrDeleteConfirm)) + " - " + ShortenedPlaceName(name);
    if (ShowDialogMessage(s, WithListChangeNote(confirm).c_str(), UiString(StrDeleteCaption),
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES)
        return;
    SendMessageA(CityBox(s), CB_DELETESTRING, static_cast<WPARAM>(at), 0);
    std::string path = ReadPlacesPath();
    int fileIndex = -1;
    RemovePlaceResult result = RemovePlaceFromFile(path.c_str(), name.c_str(), &fileIndex);
    if (result == PlaceFileMissing) {
        ShowDialogMessage(s, UiString(StrDatabaseNotFound), UiString(StrObserverPlace), MB_OK);
        return;
    }
    if (result == PlaceRemoved) {
        NoteCityBoxChange(s, at, -1);
        // The list may skip unusable records of the file, so it is searched by name.
        for (int i = 0; i < list->count; ++i) {
            if (SamePlaceName(list->name[i].c_str(), name.c_str())) {
                RemovePlaceAt(list, i);
                break;
            }
        }
    }
    int next = at - 1;
    if (next < 0) next = 0;
    if (next > list->count - 1) next = list->count - 1;
    SelectPlace(s, next);
    SendMessageA(CityBox(s), CB_SETCURSEL, static_cast<WPARAM>(next), 0);
}

bool ApplyTypedCity(ConfigDialogState& s) {
    std::string name = CityBoxText(s);
    int at = name.empty() ? -1 : FindInBox(s, name.c_str());
    if (at < 0) return false;
    if (!PlaceIsOwn() && at == CityCurrent(&s.places)) return false;  // already the place
    SendMessageA(CityBox(s), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    SelectPlace(s, at);
    unsigned char fromList = 0;
    StoreDialogSetting(s, kSettingPlaceOther, &fromList, 1);
    return true;
}
