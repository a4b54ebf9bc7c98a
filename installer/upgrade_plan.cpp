#include "installer/upgrade_plan.h"

#include <cctype>

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && SamePathIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool HoldsPlace(const std::vector<PlaceRecord>& list, const PlaceRecord& place) {
  for (const PlaceRecord& r : list) {
    if (SamePlaceName(r.name.c_str(), place.name.c_str())) return true;
  }
  return false;
}

}  // namespace

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool KeepUsersSetting(const SeededSetting& seeded, bool userHasIt, const std::string& usersText,
                      const std::string& previousFolder, const std::string& newFolder) {
  if (!userHasIt) return false;
  if (!seeded.is_string || previousFolder.empty() || SamePathIgnoringCase(previousFolder, newFolder))
    return true;
  return !StartsWithIgnoringCase(usersText, previousFolder);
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
                                          const std::vector<std::string>& previous) {
  std::vector<std::string> merged;
  auto add = [&merged](const std::string& path) {
    for (const std::string& known : merged) {
      if (SamePathIgnoringCase(known, path)) return;
    }
    if (!path.empty()) merged.push_back(path);
  };
  for (const std::string& path : now) add(path);
  for (const std::string& path : previous) add(path);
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
