// libFuzzer target: a city file as it may lie on disk, damaged or foreign. It is parsed in
// memory, read into the dialog's list from a file, then edited as Add and Delete edit it;
// what the readers and the edits promise is checked after each step.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "data_files/place_file.h"

namespace {

// Huge (kPlaceCapacity entries of each field): one for the whole run.
PlaceList gList;

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir != nullptr && dir[0] != 0 ? dir : "/tmp") + "/place_fuzz_" +
               std::to_string(static_cast<long>(getpid()));
    }();
    return path;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

std::vector<PlaceRecord> ParseFile(const std::string& path) {
    std::vector<uint8_t> bytes = ReadFile(path);
    return ParsePlaceFile(bytes.data(), bytes.size(), nullptr);
}

void CheckRecords(const std::vector<PlaceRecord>& records) {
    Require(records.size() <= static_cast<size_t>(kPlaceCapacity), "at most the list's capacity");
    for (const PlaceRecord& r : records) {
        Require(std::isfinite(r.latitude) && std::fabs(r.latitude) <= 90.0f, "latitude on the globe");
        Require(std::isfinite(r.longitude) && std::fabs(r.longitude) <= 180.0f, "longitude on the globe");
        Require(r.name.size() <= kPlaceNameMaxBytes, "name within its length");
        Require(r.name.find('\0') == std::string::npos, "name without a NUL");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int16_t storedCount = 0;
    const std::vector<PlaceRecord> records = ParsePlaceFile(data, size, &storedCount);
    CheckRecords(records);

    const std::string& path = ScratchPath();
    if (!WriteFile(path, data, size)) return 0;
    Require(ReadPlaceFile(path.c_str(), &gList), "an existing file opens");
    Require(gList.count == static_cast<int16_t>(records.size()), "the list holds the parsed records");
    for (size_t i = 0; i < records.size(); ++i)
        Require(gList.name[i] == records[i].name && gList.latitude[i] == records[i].latitude,
                "the list holds them in file order");

    // Add: the new place follows the sound records, whatever tail the file had.
    const PlaceRecord added = {3, 12.5f, -45.25f, 0.0f, "Fuzzford"};
    int newCount = 0;
    Require(AppendPlaceToFile(path.c_str(), added, &newCount), "a place is appended");
    const std::vector<PlaceRecord> afterAdd = ParseFile(path);
    CheckRecords(afterAdd);
    if (records.size() < static_cast<size_t>(kPlaceCapacity)) {
        Require(afterAdd.size() == records.size() + 1, "the added place is read back");
        Require(afterAdd.back().name == added.name && afterAdd.back().latitude == added.latitude,
                "the added place comes last");
        for (size_t i = 0; i < records.size(); ++i)
            Require(afterAdd[i].name == records[i].name, "earlier places stay as they were");
    }

    // Delete: one place of that name goes, the others stay.
    int removedIndex = -1;
    Require(RemovePlaceFromFile(path.c_str(), added.name.c_str(), &removedIndex) == PlaceRemoved,
            "the added place can be deleted");
    const std::vector<PlaceRecord> afterDelete = ParseFile(path);
    CheckRecords(afterDelete);
    if (records.size() < static_cast<size_t>(kPlaceCapacity))
        Require(afterDelete.size() == records.size(), "one place fewer after the deletion");
    std::remove(path.c_str());
    return 0;
}
