// The configuration dialog's writes of the settings, Cancel's record of the city box, and
// the labels, messages and focus every part of the dialog shares.
#include "dialog/config_dialog_state.h"

#include <string.h>

#include "dialog/dialog_labels.h"
#include "settings/settings_store.h"
#include "settings/stored_setting.h"
#include "strings/ui_text_win.h"

namespace {

bool IsHeld(const ConfigDialogState& s, const char* name) {
    for (const char* held : s.held) {
        if (strcmp(held, name) == 0) return true;
    }
    return false;
}

}  // namespace

void NoteCityBoxChange(ConfigDialogState& s, int position, int delta) {
    const char* name =
        CurrentUiLanguage() == UiEnglish ? kSettingCityCurrentEnglish : kSettingCityCurrentRussian;
    for (SavedSetting& saved : s.opening) {
        if (strcmp(saved.name, name) != 0) continue;
        int index = kNoCurrentCity;
        // An unreadable value named no city; Cancel puts it back as it was.
        if (!saved.present || !IntegerFromStored(StoredSetting{true, true, saved.type, saved.data}, &index))
            return;
        if (index < 0 || index < position) return;
        if (delta < 0 && index == position) {
            // The city of the opening is gone: no city is current.
            saved.present = false;
            saved.data.clear();
            return;
        }
        index += delta > 0 ? 1 : -1;
        saved.type = REG_BINARY;
        saved.data.assign(4, 0);
        memcpy(saved.data.data(), &index, 4);
        return;
    }
}

void StoreDialogSetting(ConfigDialogState& s, const char* name, const void* data, unsigned long size) {
    if (IsHeld(s, name)) {
        if (s.automatic) return;
        ReleaseSetting(s, name);
    }
    WriteSetting(kSettingsSubKey, name, data, size);
}

void ReleaseSetting(ConfigDialogState& s, const char* name) {
    for (size_t i = 0; i < s.held.size(); ++i) {
        if (strcmp(s.held[i], name) == 0) {
            s.held.erase(s.held.begin() + static_cast<long>(i));
            return;
        }
    }
}

void SetDlgItemLabel(HWND dialog, int controlId, int stringId) {
    SetDlgItemUiText(dialog, controlId, DialogLabelText(stringId, CurrentUiLanguage()).c_str());
}

void FocusDialogControl(const ConfigDialogState& s, int id) {
    HWND dialog = s.dialog;
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

int ShowDialogMessage(const ConfigDialogState& s, const char* text, const char* caption, UINT style) {
    return UiMessageBox(s.dialog, text, caption, style);
}
