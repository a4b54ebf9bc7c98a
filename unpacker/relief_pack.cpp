#include "unpacker/relief_pack.h"

#include <cstdio>
#include <cstring>

#include "data_files/path_file.h"
#include "unpacker/crc16.h"
#include "unpacker/range_decoder.h"

namespace {

const int kMaxTolerance = 8;
const uint16_t kIncrement = 24;
const uint32_t kTotalLimit = 0xFFFF - kIncrement;

// Position of a code byte in the model's order: 0, -1, 1, -2, 2, ... as bytes.
int Rank(uint8_t code) {
    const int v = static_cast<int8_t>(code);
    return v >= 0 ? 2 * v : -2 * v - 1;
}

uint8_t CodeOfRank(int rank) { return static_cast<uint8_t>((rank & 1) ? -((rank + 1) / 2) : rank / 2); }

uint32_t GetLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

void ReliefPlanes(ReliefMap& map, ReliefPlane planes[kReliefPackPlanes]) {
    planes[0] = {map.east.data(), map.width, map.height, 1, 0, map.spans.data()};
    planes[1] = {map.north.data(), map.width, map.height, 1, 0, map.spans.data()};
    for (int k = 0; k < 4; ++k)
        planes[2 + k] = {map.horizon.data(),           map.horizonWidth, map.horizonHeight, 4, k,
                         map.spans.data() + map.height};
}

void StartSymbolModel(ReliefSymbolModel& model) {
    for (uint16_t& f : model.frequency) f = 1;
    model.total = 256;
}

void SymbolInterval(const ReliefSymbolModel& model, uint8_t code, uint32_t& low, uint32_t& size) {
    const int rank = Rank(code);
    low = 0;
    for (int k = 0; k < rank; ++k) low += model.frequency[k];
    size = model.frequency[rank];
}

uint8_t SymbolAt(const ReliefSymbolModel& model, uint32_t target, uint32_t& low, uint32_t& size) {
    low = 0;
    int rank = 0;
    while (rank < 255 && low + model.frequency[rank] <= target) low += model.frequency[rank++];
    size = model.frequency[rank];
    return CodeOfRank(rank);
}

void CountSymbol(ReliefSymbolModel& model, uint8_t code) {
    model.frequency[Rank(code)] = static_cast<uint16_t>(model.frequency[Rank(code)] + kIncrement);
    model.total += kIncrement;
    if (model.total <= kTotalLimit) return;
    model.total = 0;
    for (uint16_t& f : model.frequency) {
        f = static_cast<uint16_t>((f + 1) / 2);
        model.total += f;
    }
}

size_t ReliefCodeBytes(const ReliefMap& map) { return ReliefDataBytes(map); }

bool DecodeReliefPack(const uint8_t* bytes, size_t size, ReliefMap& map) {
    map = ReliefMap();
    if (!bytes || size < kReliefPackHeaderBytes || std::memcmp(bytes, kReliefPackMagic, 8) != 0) return false;
    const uint32_t tolerance = GetLe32(bytes + 8), check = GetLe32(bytes + 12);
    if (tolerance > static_cast<uint32_t>(kMaxTolerance)) return false;
    ReliefMap decoded;
    const size_t headerBytes =
        ParseReliefHeader(bytes + kReliefPackHeaderBytes, size - kReliefPackHeaderBytes, decoded);
    const size_t streamAt = kReliefPackHeaderBytes + headerBytes;
    if (headerBytes == 0 || size <= streamAt) return false;

    std::vector<ReliefSymbolModel> models(kReliefPackPlanes * kReliefActivityClasses);
    for (ReliefSymbolModel& m : models) StartSymbolModel(m);
    RangeDecoder decoder;
    uint8_t first = RangeStart(&decoder, bytes, size, streamAt);
    bool started = false, failed = decoder.damaged;
    Crc16Table crcTable;
    BuildCrc16Table(&crcTable);
    uint16_t crc = 0;
    ReliefPlane planes[kReliefPackPlanes];
    ReliefPlanes(decoded, planes);
    for (int k = 0; k < kReliefPackPlanes && !failed; ++k) {
        ReliefSymbolModel* contexts = &models[k * kReliefActivityClasses];
        auto code = [&](int context, uint8_t) -> uint8_t {
            uint8_t symbol = first;
            ReliefSymbolModel& model = contexts[context];
            if (started) {
                const uint32_t target = RangeTarget(&decoder, model.total);
                uint32_t low = 0, width = 0;
                symbol = SymbolAt(model, target, low, width);
                RangeConsume(&decoder, width, low, model.total);
                failed = decoder.damaged;
            }
            started = true;
            CountSymbol(model, symbol);
            crc = Crc16Step(crcTable, crc, symbol);
            return symbol;
        };
        WalkReliefPlane(planes[k], static_cast<int>(tolerance), code, failed);
    }
    if (failed || !started || crc != check) return false;
    map = std::move(decoded);
    return true;
}

bool UnpackRelief(const char* packPath, const char* reliefPath) {
    std::FILE* f = packPath ? OpenPathFile(packPath, "rb") : nullptr;
    if (!f) return false;
    // The pack holds at most about a byte per stored value (some 4.2 million).
    const size_t limit = static_cast<size_t>(kReliefWidth) * kReliefHeight * 3;
    std::vector<uint8_t> bytes(limit + 1);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ReliefMap map;
    if (got > limit || !DecodeReliefPack(bytes.data(), got, map)) return false;
    return WriteReliefMap(reliefPath, map);
}
