// Round trips through the packer's payload encoder and the unpacker's decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "payload_encoder.h"
#include "unpacker/unpack_picture.h"

namespace {

uint32_t NextRandom(uint32_t* state) {
    *state = *state * 1664525u + 1013904223u;
    return *state >> 8;
}

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> out(count);
    for (auto& b : out) b = static_cast<uint8_t>(NextRandom(&seed));
    return out;
}

// Runs of text-like, narrow-alphabet and random data: many contexts and symbols in
// every order, with repeats so that contexts also keep coding.
std::vector<uint8_t> VariedBytes(size_t count) {
    std::vector<uint8_t> out;
    uint32_t seed = 7;
    while (out.size() < count) {
        const uint32_t kind = NextRandom(&seed) % 4;
        const size_t run = 200 + NextRandom(&seed) % 3000;
        const uint32_t alphabet = kind == 0 ? 4 : kind == 1 ? 24 : kind == 2 ? 96 : 256;
        const uint8_t base = static_cast<uint8_t>(NextRandom(&seed));
        for (size_t i = 0; i < run && out.size() < count; ++i) {
            uint8_t b = static_cast<uint8_t>(base + NextRandom(&seed) % alphabet);
            if (kind == 0 && out.size() > 64 && NextRandom(&seed) % 2) b = out[out.size() - 64];
            out.push_back(b);
        }
    }
    return out;
}

// The order-1 context of byte 7 followed in turn by every byte value, several times;
// random bytes ahead of it keep the higher orders mostly new, so order 1 does the coding.
std::vector<uint8_t> ContextSeeingEveryValue() {
    std::vector<uint8_t> out;
    uint32_t seed = 99;
    for (int round = 0; round < 8; ++round) {
        for (int v = 0; v < 256; ++v) {
            out.push_back(static_cast<uint8_t>(NextRandom(&seed)));
            out.push_back(7);
            out.push_back(static_cast<uint8_t>(v * 37 + round));
        }
    }
    return out;
}

uint64_t PayloadHash(const std::vector<uint8_t>& payload) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (uint8_t b : payload) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& payload, size_t capacity, long* result,
                            std::string* report) {
    std::vector<uint8_t> buffer(payload);
    if (buffer.size() < capacity) buffer.resize(capacity);
    std::FILE* sink = std::tmpfile();
    *result = DecodePicturePayload(buffer.data(), static_cast<long>(payload.size()),
                                   static_cast<long>(buffer.size()), sink);
    report->clear();
    if (sink) {
        std::rewind(sink);
        int c;
        while ((c = std::fgetc(sink)) != EOF) report->push_back(static_cast<char>(c));
        std::fclose(sink);
    }
    if (*result > 0)
        buffer.resize(static_cast<size_t>(*result));
    else
        buffer.clear();
    return buffer;
}

const char* const kSampleNames[] = {"empty",
                                    "one_byte",
                                    "all_256_values",
                                    "one_megabyte_of_one_value",
                                    "one_megabyte_random",
                                    "context_seeing_every_value",
                                    "varied_megabyte"};

std::vector<uint8_t> SampleBytes(int index) {
    switch (index) {
    case 0:
        return {};
    case 1:
        return {0x5A};
    case 2: {
        std::vector<uint8_t> all(256);
        for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
        return all;
    }
    case 3:
        return std::vector<uint8_t>(1 << 20, 0xA7);
    case 4:
        return RandomBytes(1 << 20, 12345);
    case 5:
        return ContextSeeingEveryValue();
    default:
        return VariedBytes(1 << 20);
    }
}

class PayloadRoundTrip : public testing::TestWithParam<int> {};

TEST_P(PayloadRoundTrip, DecodesToTheSameBytesWithMatchingCheckValue) {
    const std::vector<uint8_t> bytes = SampleBytes(GetParam());
    std::vector<uint8_t> payload;
    ASSERT_TRUE(EncodePicturePayload(bytes.data(), bytes.size(), &payload));
    // The decoder's work area is 20 x the payload: the packer pads to keep inside it.
    EXPECT_GE(payload.size() * 20, bytes.size());
    long result = 0;
    std::string report;
    std::vector<uint8_t> decoded = Decode(payload, bytes.size(), &result, &report);
    ASSERT_EQ(result, static_cast<long>(bytes.size())) << report;
    EXPECT_TRUE(decoded == bytes);
    if (bytes.empty()) {
        // Nothing to decode: the report stops after its opening lines.
        EXPECT_EQ(report, "Using 8 MB memory model\n\nProgress  : ");
    } else {
        EXPECT_NE(report.find("OK\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Using 8 MB memory model\n\n"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, PayloadRoundTrip, testing::Range(0, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kSampleNames[info.param]);
                         });

TEST(PayloadRoundTripEdges, EmptyAndOneSymbolStreamsHaveTheirMinimalLayout) {
    std::vector<uint8_t> payload;
    ASSERT_TRUE(EncodePicturePayload(nullptr, 0, &payload));
    EXPECT_EQ(payload.size(), 9u);  // header only: nothing is read after it
    const uint8_t one = 0xC3;
    ASSERT_TRUE(EncodePicturePayload(&one, 1, &payload));
    ASSERT_EQ(payload.size(), 11u);  // the uncoded symbol and the decoder's first byte
    EXPECT_EQ(payload[9], one);
    EXPECT_EQ(std::string(payload.begin(), payload.begin() + 3), "PPM");
}

// The varied round trip above runs through all of this; here the counters show it.
TEST(PayloadRoundTripEdges, VariedStreamPrunesEveryOrderAndRescalesOrderZero) {
    const std::vector<uint8_t> bytes = VariedBytes(1 << 20);
    std::vector<uint8_t> payload;
    PayloadStats stats{};
    ASSERT_TRUE(EncodePicturePayload(bytes.data(), bytes.size(), &payload, &stats));
    const char* orders[4] = {"5", "3", "2", "1"};
    for (int i = 0; i < 4; ++i) EXPECT_GT(stats.pruneRuns[i], 0u) << "order " << orders[i];
    EXPECT_GT(stats.orderZeroRescales, 0u);
    EXPECT_TRUE(stats.orderZeroEscapeRemoved);
    std::printf("prune runs: order 5 %u, 3 %u, 2 %u, 1 %u; order-0 rescales %u\n", stats.pruneRuns[0],
                stats.pruneRuns[1], stats.pruneRuns[2], stats.pruneRuns[3], stats.orderZeroRescales);
    // A known answer: this payload was decoded to the same bytes by a separate decoder written
    // from the file format alone. Packer and unpacker share the model, so a change to it would
    // still round-trip; it shows here instead.
    EXPECT_EQ(payload.size(), 781364u);
    EXPECT_EQ(PayloadHash(payload), 0xfe630179bc7a1cbbull);
}

// Mostly sixteen values with a full byte every third one: orders 3 and 2 run out of symbol
// entries, so new symbols are left out of their contexts. Also a known answer (see above).
TEST(PayloadRoundTripEdges, StreamThatExhaustsSymbolEntriesHasItsKnownPayload) {
    std::vector<uint8_t> bytes;
    uint64_t x = 1234567;
    while (bytes.size() < (1u << 20)) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const uint32_t r = static_cast<uint32_t>(x >> 32);
        bytes.push_back(static_cast<uint8_t>(r % 3 == 0 ? (r >> 8) % 256 : (r >> 8) % 16));
    }
    std::vector<uint8_t> payload;
    ASSERT_TRUE(EncodePicturePayload(bytes.data(), bytes.size(), &payload));
    EXPECT_EQ(payload.size(), 888823u);
    EXPECT_EQ(PayloadHash(payload), 0xe817916ea92c0879ull);
    long result = 0;
    std::string report;
    EXPECT_EQ(Decode(payload, bytes.size(), &result, &report), bytes) << report;
}

TEST(PayloadRoundTripEdges, OrderOneContextComesToHoldEveryValue) {
    const std::vector<uint8_t> bytes = ContextSeeingEveryValue();
    std::vector<uint8_t> payload;
    PayloadStats stats{};
    ASSERT_TRUE(EncodePicturePayload(bytes.data(), bytes.size(), &payload, &stats));
    EXPECT_GE(stats.fullContexts[3], 1u);  // its distinct count wrapped to 0: no escape left
}

TEST(PayloadRoundTripEdges, EveryValueSeenRemovesTheOrderZeroEscape) {
    std::vector<uint8_t> some(255);
    for (int i = 0; i < 255; ++i) some[i] = static_cast<uint8_t>(i);
    PayloadStats stats{};
    std::vector<uint8_t> payload;
    ASSERT_TRUE(EncodePicturePayload(some.data(), some.size(), &payload, &stats));
    EXPECT_FALSE(stats.orderZeroEscapeRemoved);
    some.push_back(255);
    ASSERT_TRUE(EncodePicturePayload(some.data(), some.size(), &payload, &stats));
    EXPECT_TRUE(stats.orderZeroEscapeRemoved);
}

}  // namespace
