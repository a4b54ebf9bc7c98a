// selenarium-relief: makes the relief's pack from the LOLA normal and horizon pictures, and
// unpacks a pack into the relief file the screensaver reads, as the installer does.
//   selenarium-relief pack NORMALS.png HORIZON.png PACK [--tolerance N]
//   selenarium-relief unpack PACK RELIEF
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "relief_source.h"
#include "tools/packer/pack_files.h"
#include "unpacker/relief_pack.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: selenarium-relief pack NORMALS.png HORIZON.png PACK [--tolerance N]\n"
                 "       selenarium-relief unpack PACK RELIEF\n");
    return 2;
}

int Pack(int argc, char** argv) {
    int tolerance = kShippedReliefTolerance;
    if (argc == 7 && std::strcmp(argv[5], "--tolerance") == 0) {
        tolerance = std::atoi(argv[6]);
    } else if (argc != 5) {
        return Usage();
    }
    PngPicture normals, horizons;
    std::string error;
    ReliefMap map;
    if (!ReadPng(argv[2], &normals, &error) || !ReadPng(argv[3], &horizons, &error) ||
        !BuildReliefMap(normals, horizons, &map, &error)) {
        std::fprintf(stderr, "selenarium-relief: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> pack;
    if (!EncodeReliefPack(map, tolerance, &pack, nullptr) || !WriteFileBytes(argv[4], pack)) {
        std::fprintf(stderr, "selenarium-relief: cannot write %s\n", argv[4]);
        return 1;
    }
    std::printf("%s: %zu bytes (%zu values, tolerance %d)\n", argv[4], pack.size(), ReliefCodeBytes(map),
                tolerance);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "pack") == 0) return Pack(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "unpack") == 0) {
        if (UnpackRelief(argv[2], argv[3])) return 0;
        std::fprintf(stderr, "selenarium-relief: %s does not unpack\n", argv[2]);
        return 1;
    }
    return Usage();
}
