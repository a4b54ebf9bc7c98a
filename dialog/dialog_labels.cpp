#include "dialog/dialog_labels.h"

#include "dialog/dialog_ids.h"
#include "strings/cp1251.h"

// OK and Cancel have no access key: Enter and Escape are theirs.
const DialogLabel kDialogLabels[] = {
    {IDC_SHOW_STARS, StrShowStars, "Show &stars", "Показывать &звезды"},
    {IDC_SHOW_TEXT, StrShowText, "Show &text information", "Показывать &текстовую информацию"},
    {IDC_SKY_VIEW, StrSkyView, "&Moon as in the sky", "&Луна как на небе"},
    {IDC_PLACE_GROUP, StrObserverPlace, "Observer &place", "&Место наблюдателя"},
    {IDC_LATITUDE_LABEL, StrLatitude, "&Latitude", "&Широта"},
    {IDC_LONGITUDE_LABEL, StrLongitude, "Lo&ngitude", "&Долгота"},
    {IDC_LAT_HEMISPHERE, StrNorthern, "Nort&hern", "&Северная"},
    {IDC_LAT_HEMISPHERE, StrSouthern, "Sout&hern", "&Южная"},
    {IDC_LON_HEMISPHERE, StrEastern, "&Eastern", "&Восточная"},
    {IDC_LON_HEMISPHERE, StrWestern, "&Western", "За&падная"},
    {IDC_ADD_PLACE, StrAddPlace, "&Add place in the list", "До&бавить в список"},
    {IDC_DELETE_PLACE, StrDeletePlace, "&Delete place from the list", "&Удалить из списка"},
    {IDC_LANGUAGE_LABEL, StrLanguage, "Lan&guage", "&Язык"},
    {IDC_CITY_LABEL, StrCityList, "List of the &Cities", "Список &городов"},
    {IDC_ABOUT, StrAbout, "A&bout", "&О программе"},
};

const int kDialogLabelCount = static_cast<int>(sizeof kDialogLabels / sizeof kDialogLabels[0]);

std::string WithoutAccessKey(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) ++i;  // "&&" stands for one "&"
        out += label[i];
    }
    return out;
}

unsigned char AccessKeyOf(const std::string& label) {
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        unsigned char c = static_cast<unsigned char>(label[i + 1]);
        if (c == '&') {
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
        if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);  // А..Я
        if (c == 0xA8) return 0xB8;                                             // Ё
        return c;
    }
    return 0;
}

std::string DialogLabelText(int stringId, UiLanguage language) {
    std::string plain = UiStringIn(stringId, language);
    for (const DialogLabel& l : kDialogLabels) {
        if (l.stringId != stringId) continue;
        std::string marked = Cp1251(language == UiEnglish ? l.english : l.russian);
        if (WithoutAccessKey(marked) == plain) return marked;
    }
    return plain;
}
