// The rules a stored setting must meet to be read.
#include "settings/stored_setting.h"

#include <cmath>
#include <cstring>

#include "settings/settings_names.h"

namespace {

struct NamedKind {
    const char* name;
    SettingKind kind;
};

const NamedKind kKinds[] = {
    {kSettingTextureFull, SettingKind::Path},
    {kSettingTexturePreview, SettingKind::Path},
    {kSettingPlacesEnglish, SettingKind::Path},
    {kSettingPlacesRussian, SettingKind::Path},
    {kSettingLanguage, SettingKind::Integer},
    {kSettingShowStar, SettingKind::Switch},
    {kSettingShowText, SettingKind::Switch},
    {kSettingLatitude, SettingKind::Latitude},
    {kSettingLongitude, SettingKind::Longitude},
    {kSettingPlaceOther, SettingKind::Switch},
    {kSettingCityCurrentEnglish, SettingKind::Integer},
    {kSettingCityCurrentRussian, SettingKind::Integer},
    {kSettingSkyView, SettingKind::Integer},
};

}  // namespace

SettingKind SettingKindOf(const char* name) {
    if (name == nullptr) return SettingKind::Unknown;
    for (const NamedKind& k : kKinds) {
        if (std::strcmp(k.name, name) == 0) return k.kind;
    }
    return SettingKind::Unknown;
}

bool PathFromStored(const StoredSetting& stored, size_t bufferSize, std::string* value) {
    const std::vector<unsigned char>& bytes = stored.bytes;
    if (!stored.found || stored.type != kStoredText || bytes.empty() || bytes.size() > bufferSize)
        return false;
    // A text without its NUL must leave room for one.
    if (bytes.size() == bufferSize && bytes.back() != 0) return false;
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    size_t length = nul == nullptr
                        ? bytes.size()
                        : static_cast<size_t>(static_cast<const unsigned char*>(nul) - bytes.data());
    if (length == 0) return false;
    value->assign(reinterpret_cast<const char*>(bytes.data()), length);
    return true;
}

bool SwitchFromStored(const StoredSetting& stored, bool* value) {
    if (!stored.found || stored.type != kStoredBinary || stored.bytes.size() != 1) return false;
    *value = stored.bytes[0] != 0;
    return true;
}

bool IntegerFromStored(const StoredSetting& stored, int* value) {
    const size_t size = stored.bytes.size();
    const bool binary = stored.type == kStoredBinary && size >= 1 && size <= 4;
    const bool dword = stored.type == kStoredDword && size == 4;
    if (!stored.found || !(binary || dword)) return false;
    unsigned long number = 0;
    for (size_t i = 0; i < size; ++i) number |= static_cast<unsigned long>(stored.bytes[i]) << (8 * i);
    unsigned int bits = static_cast<unsigned int>(number & 0xFFFFFFFFul);
    int result;
    std::memcpy(&result, &bits, sizeof result);
    *value = result;
    return true;
}

bool AngleFromStored(const StoredSetting& stored, SettingKind kind, double* value) {
    if (!stored.found || stored.type != kStoredBinary || stored.bytes.size() != 8) return false;
    double limit;
    if (kind == SettingKind::Latitude) {
        limit = 90.0;
    } else if (kind == SettingKind::Longitude) {
        limit = 180.0;
    } else {
        return false;
    }
    unsigned long long bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= static_cast<unsigned long long>(stored.bytes[i]) << (8 * i);
    double angle;
    std::memcpy(&angle, &bits, sizeof angle);
    if (!std::isfinite(angle) || std::fabs(angle) > limit) return false;
    *value = angle;
    return true;
}

bool StoredSettingReadable(const char* name, const StoredSetting& stored) {
    std::string text;
    bool on = false;
    int number = 0;
    double angle = 0.0;
    const SettingKind kind = SettingKindOf(name);
    switch (kind) {
    case SettingKind::Path:
        return PathFromStored(stored, kSettingsPathBufferSize, &text);
    case SettingKind::Switch:
        return SwitchFromStored(stored, &on);
    case SettingKind::Integer:
        return IntegerFromStored(stored, &number);
    case SettingKind::Latitude:
    case SettingKind::Longitude:
        return AngleFromStored(stored, kind, &angle);
    case SettingKind::Unknown:
        break;
    }
    return false;
}
