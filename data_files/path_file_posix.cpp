#include "data_files/path_file.h"

std::FILE* OpenPathFile(const char* path, const char* mode) {
    return path != nullptr ? std::fopen(path, mode) : nullptr;
}

bool RemovePathFile(const char* path) { return path != nullptr && std::remove(path) == 0; }
