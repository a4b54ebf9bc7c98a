#include "installer/upgrade_plan.h"

namespace {

// The Moon pictures earlier versions installed: the near-side texture, its preview, and
// the packed picture an interrupted unpacking left behind.
const char* const kFormerMoonFiles[] = {"moon_2048x1024.bmp", "moon_256x128.bmp", "moon_1024x1024.pack"};

bool HoldsPath(const std::vector<std::string>& paths, const std::string& path) {
    for (const std::string& known : paths) {
        if (SamePathIgnoringCase(known, path)) return true;
    }
    return false;
}

bool HoldsPlace(const std::vector<PlaceRecord>& list, const PlaceRecord& place) {
    for (const PlaceRecord& r : list) {
        if (SamePlaceName(r.name.c_str(), place.name.c_str())) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> SupersededFiles(const std::string& previousFolder, const std::string& newFolder,
                                         const std::vector<std::string>& installedNow,
                                         const std::string& previousScreenSaver) {
    std::vector<std::string> files;
    auto add = [&](const std::string& path) {
        if (!path.empty() && !HoldsPath(files, path) && !HoldsPath(installedNow, path)) files.push_back(path);
    };
    for (const std::string* folder : {&previousFolder, &newFolder}) {
        if (folder->empty()) continue;
        for (const char* name : kFormerMoonFiles) add(*folder + name);
    }
    add(previousScreenSaver);
    return files;
}

bool KeepUsersSetting(const SeededSetting& seeded, bool userHasIt, const std::string& usersText,
                      const std::string& previousFolder, const std::string& newFolder) {
    if (!userHasIt) return false;
    if (!seeded.isString) return true;
    if (HoldsPath(SupersededFiles(previousFolder, newFolder, {}), usersText)) return false;
    if (previousFolder.empty() || SamePathIgnoringCase(previousFolder, newFolder)) return true;
    return !PathStartsWithIgnoringCase(usersText, previousFolder);
}

std::vector<PlaceRecord> ShippedPlacesToAdd(const std::vector<PlaceRecord>& users,
                                            const std::vector<PlaceRecord>& shippedNow,
                                            const std::vector<PlaceRecord>* shippedBefore) {
    std::vector<PlaceRecord> added;
    if (!shippedBefore) return added;
    for (const PlaceRecord& place : shippedNow) {
        if (!HoldsPlace(*shippedBefore, place) && !HoldsPlace(users, place) && !HoldsPlace(added, place))
            added.push_back(place);
    }
    return added;
}

std::vector<std::string> MergedFileRecord(const std::vector<std::string>& now,
                                          const std::vector<std::string>& previous,
                                          const std::vector<std::string>& removed) {
    std::vector<std::string> merged;
    auto add = [&merged](const std::string& path) {
        if (!path.empty() && !HoldsPath(merged, path)) merged.push_back(path);
    };
    for (const std::string& path : now) add(path);
    for (const std::string& path : previous) {
        if (!HoldsPath(removed, path)) add(path);
    }
    return merged;
}

std::string JoinMultiString(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) {
        if (text.empty()) continue;  // an empty text would end the list early
        bytes += text;
        bytes += '\0';
    }
    bytes += '\0';
    return bytes;
}

std::vector<std::string> SplitMultiString(const std::string& bytes) {
    std::vector<std::string> texts;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos) end = bytes.size();
        if (end == start) break;  // the closing empty text
        texts.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}
