// Windows paths compared as Windows compares them: without the case of ASCII letters.
// Portable.
#ifndef SELENARIUM_PATH_COMPARE_H
#define SELENARIUM_PATH_COMPARE_H

#include <string>

// Same folder or path, ignoring the case of ASCII letters.
bool SamePathIgnoringCase(const std::string& a, const std::string& b);

// Whether the path begins with the prefix, ignoring the case of ASCII letters.
bool PathStartsWithIgnoringCase(const std::string& path, const std::string& prefix);

#endif
