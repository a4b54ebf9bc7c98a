#include "installer/path_compare.h"

#include <cctype>

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && PathStartsWithIgnoringCase(a, b);
}

bool PathStartsWithIgnoringCase(const std::string& path, const std::string& prefix) {
    if (path.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(path[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}
