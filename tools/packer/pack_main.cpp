// selenarium-pack PICTURE.pgm PACK [--low-res TEXTURE.bmp] [--size-weight X] [--lookahead N] [--passes N]
//                 [--globe [--keep DEG] [--fade DEG] [--preview TEXTURE.bmp] [--cut-map MAP.pgm]]
// Packs a grey PGM picture into the unpacker's packed picture file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "globe_map.h"
#include "pack_files.h"
#include "picture_packer.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: selenarium-pack PICTURE.pgm PACK [--low-res TEXTURE.bmp] [--size-weight X]\n"
        "                [--lookahead N] [--passes N]\n"
        "                [--globe [--keep DEG] [--fade DEG] [--preview TEXTURE.bmp] [--cut-map MAP.pgm]]\n"
        "  --low-res      also write the low-resolution texture of the picture\n"
        "  --size-weight  squared error one coded bit may cost (0: round every value)\n"
        "  --lookahead    next values (0..5) whose bits each choice also weighs\n"
        "  --passes       passes over the picture, each planning with the last one's values\n"
        "  --globe        the picture is a whole-globe map: pack the surface within --keep degrees\n"
        "                 of the near side's centre, fading over --fade degrees into each row's\n"
        "                 mean grey (the shipped map's settings unless given)\n"
        "  --preview      also write the globe's preview texture (the map shrunk 16 times)\n"
        "  --cut-map      also write the globe map as packed (PACK may then be -: no pack)\n");
    return 2;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (WriteFileBytes(path, bytes)) return true;
    std::fprintf(stderr, "selenarium-pack: cannot write %s\n", path.c_str());
    return false;
}

std::vector<uint8_t> PgmBytes(const GreyPicture& picture) {
    const std::string header =
        "P5\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), picture.pixels.begin(), picture.pixels.end());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output, lowRes, preview, cutMap;
    const GlobePackSettings shipped = ShippedGlobeSettings();
    PackOptions options;
    GlobeCut cut = shipped.cut;
    bool globe = false, sizeWeightGiven = false, cutGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(a, "--low-res") == 0 && hasValue)
            lowRes = argv[++i];
        else if (std::strcmp(a, "--size-weight") == 0 && hasValue) {
            options.choice.sizeWeight = std::atof(argv[++i]);
            sizeWeightGiven = true;
        } else if (std::strcmp(a, "--lookahead") == 0 && hasValue)
            options.choice.lookahead = std::atoi(argv[++i]);
        else if (std::strcmp(a, "--passes") == 0 && hasValue)
            options.passes = std::atoi(argv[++i]);
        else if (std::strcmp(a, "--globe") == 0)
            globe = true;
        else if (std::strcmp(a, "--keep") == 0 && hasValue) {
            cut.keepRadius = std::atof(argv[++i]);
            cutGiven = true;
        } else if (std::strcmp(a, "--fade") == 0 && hasValue) {
            cut.fadeWidth = std::atof(argv[++i]);
            cutGiven = true;
        } else if (std::strcmp(a, "--preview") == 0 && hasValue)
            preview = argv[++i];
        else if (std::strcmp(a, "--cut-map") == 0 && hasValue)
            cutMap = argv[++i];
        else if (a[0] == '-' && a[1] != '\0')
            return Usage();
        else if (input.empty())
            input = a;
        else if (output.empty())
            output = a;
        else
            return Usage();
    }
    if (input.empty() || output.empty() || (output == "-" && cutMap.empty())) return Usage();
    if (!globe && (cutGiven || !preview.empty() || !cutMap.empty())) return Usage();
    if (globe && !sizeWeightGiven) options.choice.sizeWeight = shipped.pack.choice.sizeWeight;
    GreyPicture picture;
    std::string error;
    if (!ReadPgm(input, &picture, &error)) {
        std::fprintf(stderr, "selenarium-pack: %s\n", error.c_str());
        return 1;
    }
    const GreyPicture packed = globe ? CutGlobeMap(picture, cut) : picture;
    if (!cutMap.empty() && !Write(cutMap, PgmBytes(packed))) return 1;
    if (!lowRes.empty() && !Write(lowRes, LowResolutionTexture(picture))) return 1;
    if (!preview.empty() && !Write(preview, GlobePreviewTexture(picture))) return 1;
    if (output == "-") return 0;
    PackResult result;
    if (!PackPicture(packed, options, &result)) {
        std::fprintf(
            stderr,
            "selenarium-pack: cannot pack a %d x %d picture (sides must be positive multiples of 32)\n",
            picture.width, picture.height);
        return 1;
    }
    if (!Write(output, result.file)) return 1;
    std::printf("%s: %zu bytes, PSNR %.3f dB\n", output.c_str(), result.file.size(), result.psnr);
    if (globe) {
        GreyPicture unpacked;
        if (!UnpackedPicture(result.file, &unpacked)) {
            std::fprintf(stderr, "selenarium-pack: %s does not unpack\n", output.c_str());
            return 1;
        }
        const int w = picture.width, h = picture.height;
        std::printf(
            "PSNR against %s: %.3f dB within %g deg of the near side's centre, %.3f dB over longitudes"
            " -%g..+%g\n",
            input.c_str(), PicturePsnr(picture, unpacked, NearSideMask(w, h, cut.keepRadius)), cut.keepRadius,
            PicturePsnr(picture, unpacked, LongitudeBandMask(w, h, cut.keepRadius)), cut.keepRadius,
            cut.keepRadius);
    }
    return 0;
}
