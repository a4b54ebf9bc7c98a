/*
 * Builds the relief map from the normal and horizon pictures and codes it into a pack. The cover
 * spans limit each row to the texels within an angle of latitude 0, longitude 0, and
 * BuildReliefMap fills only those texels. EncodeReliefPack walks the map's planes to collect codes
 * and contexts, then range codes them with one adaptive model per context.
 */
#include "relief_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/packer/range_encoder.h"
#include "unpacker/crc16.h"
#include "unpacker/relief_pack.h"

namespace {

const double kPi = 3.14159265358979323846;

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

double TexelAngleFromCentre(int width, int height, int row, int column) {
    const double latitude = (-90.0 + (row + 0.5) * 180.0 / height) * kPi / 180.0;
    const double longitude = (-180.0 + (column + 0.5) * 360.0 / width) * kPi / 180.0;
    const double c = std::cos(latitude) * std::cos(longitude);
    // acos(cos lat x cos lon) is the great-circle angle to latitude 0, longitude 0, and the clamp
    // keeps rounding inside acos's domain. For 2048 x 1024, row 511 and column 1024 sit at -0.088
    // and 0.088 degrees, about 0.12 degrees away.
    return std::acos(c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c) * 180.0 / kPi;
}

std::vector<ReliefSpan> CoverSpans(int width, int height, double cover) {
    std::vector<ReliefSpan> spans(height);
    for (int r = 0; r < height; ++r) {
        // Symmetric about longitude 0 (the line between columns W/2 - 1 and W/2).
        int half = 0;
        while (half < width / 2 && TexelAngleFromCentre(width, height, r, width / 2 + half) <= cover) ++half;
        spans[r].first = static_cast<uint16_t>(width / 2 - half);
        spans[r].count = static_cast<uint16_t>(2 * half);
    }
    return spans;
}

double HorizonSine(uint8_t byte) {
    const double v = 2.0 * (byte / 255.0 - 0.5);
    // Maps 0..255 to a signed square in -1..1: 255 gives 1, 0 gives -1, and 191 gives about 0.248.
    return v * std::fabs(v);
}

uint8_t HorizonByte(double sine) {
    const double v = sine < 0 ? -std::sqrt(-sine) : std::sqrt(sine);
    // Inverse of HorizonSine up to rounding: 0.25 gives v = 0.5, and (0.25 + 0.5) x 255 = 191.25
    // rounds to 191.
    const long byte = std::lround((v / 2.0 + 0.5) * 255.0);
    return static_cast<uint8_t>(byte < 0 ? 0 : byte > 255 ? 255 : byte);
}

bool BuildReliefMap(const PngPicture& normals, const PngPicture& horizons, ReliefMap* map,
                    std::string* error) {
    if (normals.width != kReliefWidth || normals.height != kReliefHeight || normals.channels < 3)
        return Fail(error, "the normal picture must be 2048 x 1024 RGB");
    if (horizons.width != 2 * kHorizonWidth || horizons.height != 2 * kHorizonHeight ||
        horizons.channels != 4)
        return Fail(error, "the horizon picture must be 2048 x 1024 RGBA");
    ReliefMap m;
    LevelReliefMap(m);
    m.spans = CoverSpans(kReliefWidth, kReliefHeight, kNormalCoverDegrees);
    const std::vector<ReliefSpan> horizonSpans =
        CoverSpans(kHorizonWidth, kHorizonHeight, kHorizonCoverDegrees);
    m.spans.insert(m.spans.end(), horizonSpans.begin(), horizonSpans.end());
    for (int r = 0; r < kReliefHeight; ++r) {
        const ReliefSpan& s = m.spans[r];
        // Map rows run from the south and PNG rows from the north, so map row r reads source row H
        // - 1 - r.
        const uint8_t* source = normals.pixels.data() +
                                static_cast<size_t>(kReliefHeight - 1 - r) * kReliefWidth * normals.channels;
        for (int c = s.first; c < s.first + s.count; ++c) {
            m.east[static_cast<size_t>(r) * kReliefWidth + c] = source[c * normals.channels];
            m.north[static_cast<size_t>(r) * kReliefWidth + c] = source[c * normals.channels + 1];
        }
    }
    const size_t sourceRow = static_cast<size_t>(horizons.width) * 4;
    for (int r = 0; r < kHorizonHeight; ++r) {
        const ReliefSpan& s = m.spans[kReliefHeight + r];
        // Source rows 2k and 2k + 1 counted from the south.
        const uint8_t* south = horizons.pixels.data() + (horizons.height - 1 - 2 * r) * sourceRow;
        const uint8_t* north = south - sourceRow;
        for (int c = s.first; c < s.first + s.count; ++c) {
            for (int k = 0; k < 4; ++k) {
                // The byte scale rises with the sine, so the highest byte is the highest horizon.
                m.horizon[(static_cast<size_t>(r) * kHorizonWidth + c) * 4 + k] = std::max(
                    {south[8 * c + k], south[8 * c + 4 + k], north[8 * c + k], north[8 * c + 4 + k]});
            }
        }
    }
    *map = std::move(m);
    return true;
}

bool EncodeReliefPack(const ReliefMap& map, int tolerance, std::vector<uint8_t>* pack, ReliefMap* coded) {
    ReliefMap work = map;
    std::vector<uint8_t> header = ReliefFileBytes(work);
    if (header.empty() || tolerance < 0 || tolerance > 8) return false;
    header.resize(kReliefHeaderSize + 4 * work.spans.size());
    // First the codes and their contexts (the walk rebuilds what the decoder will see),
    // then the range coder over them with the decoder's adaptive models.
    std::vector<uint8_t> codes, contexts;
    ReliefPlane planes[kReliefPackPlanes];
    ReliefPlanes(work, planes);
    const bool never = false;
    for (int k = 0; k < kReliefPackPlanes; ++k) {
        auto record = [&](int context, uint8_t value) {
            codes.push_back(value);
            // Each plane gets its own block of kReliefActivityClasses contexts, and the value goes
            // back to the walk unchanged.
            contexts.push_back(static_cast<uint8_t>(k * kReliefActivityClasses + context));
            return value;
        };
        WalkReliefPlane(planes[k], tolerance, record, never);
    }
    if (codes.empty()) return false;
    std::vector<ReliefSymbolModel> models(kReliefPackPlanes * kReliefActivityClasses);
    for (ReliefSymbolModel& m : models) StartSymbolModel(m);
    std::vector<uint8_t> stream;
    RangeEncoder encoder;
    RangeEncoderStart(&encoder, &stream, codes[0]);
    // The first code travels uncoded but is still counted, so the models evolve as if it had been
    // coded.
    CountSymbol(models[contexts[0]], codes[0]);
    for (size_t i = 1; i < codes.size(); ++i) {
        ReliefSymbolModel& model = models[contexts[i]];
        uint32_t low = 0, size = 0;
        // The interval comes from the model before this code is counted; the model changes only
        // after each symbol.
        SymbolInterval(model, codes[i], low, size);
        RangeEncode(&encoder, size, low, model.total);
        CountSymbol(model, codes[i]);
    }
    RangeEncoderFinish(&encoder);
    const uint32_t check = Crc16(codes.data(), codes.size());
    pack->assign(8, 0);
    std::memcpy(pack->data(), kReliefPackMagic, 8);
    // The layout is 8 magic bytes, then tolerance and check as 4 little-endian bytes each
    // (tolerance 3 gives 03 00 00 00), then the header and the stream.
    for (uint32_t field : {static_cast<uint32_t>(tolerance), check})
        for (int i = 0; i < 4; ++i) pack->push_back(static_cast<uint8_t>(field >> (8 * i)));
    pack->insert(pack->end(), header.begin(), header.end());
    pack->insert(pack->end(), stream.begin(), stream.end());
    if (coded) *coded = std::move(work);
    return true;
}
