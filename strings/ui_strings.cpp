// The process-wide string table and current language.
#include "strings/ui_strings.h"

#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include "strings/cp1251.h"
#include "strings/ui_string_texts.h"

namespace {

UiStringTable uiStrings;  // zero-initialised: every text empty
bool uiStringsLoaded = false;
UiLanguage currentLanguage = UiRussian;  // until a language is chosen

bool ValidEntry(int id, UiLanguage language) {
    return id >= 0 && id < kUiStringCount && (language == UiEnglish || language == UiRussian);
}

char* CopyText(const char* text) {
    size_t n = strlen(text);
    char* copy = static_cast<char*>(malloc(n + 1));
    if (copy != nullptr) memcpy(copy, text, n + 1);
    return copy;
}

}  // namespace

void SetTableString(UiStringTable* table, int id, UiLanguage language, const char* text) {
    if (table == nullptr || !ValidEntry(id, language)) return;
    if (text == nullptr) text = "";
    char* copy = CopyText(text);
    if (copy == nullptr) return;
    free(table->text[id][language]);
    table->text[id][language] = copy;
    size_t need = strlen(text) + 1;
    if (need < 10) need = 10;
    if (table->sharedTextSize < need) {
        char* grown = static_cast<char*>(realloc(table->sharedText, need));
        if (grown == nullptr) return;
        memset(grown + table->sharedTextSize, 0, need - table->sharedTextSize);
        table->sharedText = grown;
        table->sharedTextSize = need;
    }
}

const char* TableString(const UiStringTable* table, int id, UiLanguage language) {
    if (table == nullptr || !ValidEntry(id, language)) return "";
    const char* text = table->text[id][language];
    return text != nullptr ? text : "";
}

void LoadUiStrings() {
    if (uiStringsLoaded) return;
    uiStringsLoaded = true;
    SetTableString(&uiStrings, 0, UiEnglish, "");  // allocates the 10-byte work buffer
    for (int i = 0; i < kUiStringSourceCount; ++i) {
        const UiStringSource& s = kUiStringSources[i];
        SetUiString(s.id, UiEnglish, Cp1251(s.english).c_str());
        SetUiString(s.id, UiRussian, Cp1251(s.russian).c_str());
    }
}

void SetUiString(int id, UiLanguage language, const char* text) {
    SetTableString(&uiStrings, id, language, text);
}

const char* UiString(int id) { return TableString(&uiStrings, id, currentLanguage); }

const char* UiStringIn(int id, UiLanguage language) { return TableString(&uiStrings, id, language); }

char* GetUiString(char* destination, int id) {
    if (destination == nullptr) return destination;
    if (destination == uiStrings.sharedText) memset(destination, 0, uiStrings.sharedTextSize);
    const char* text = UiString(id);
    memcpy(destination, text, strlen(text) + 1);
    return destination;
}

char* SharedText() { return uiStrings.sharedText; }

size_t SharedTextSize() { return uiStrings.sharedTextSize; }

void SetUiLanguage(UiLanguage language) {
    if (language != UiEnglish && language != UiRussian) return;
    currentLanguage = language;
    setlocale(LC_ALL, UiLocaleName(language));
}

UiLanguage CurrentUiLanguage() { return currentLanguage; }

UiLanguage LanguageFromSetting(int value, UiLanguage current) {
    if (value == 0) return UiEnglish;
    if (value == 1) return UiRussian;
    return current;
}

const char* UiLocaleName(UiLanguage language) { return language == UiEnglish ? "English" : "Russian"; }
