// The decoder on its own: header handling, the check value, and damaged input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "payload_encoder.h"
#include "unpacker/unpack_picture.h"

namespace {

// Deterministic bytes from a linear congruential generator seeded with 1: in each run of 97
// positions the first 50 bytes are cut to 0..7 and the other 47 keep a whole byte of the state, so
// easily modelled and near-random stretches alternate.
std::vector<uint8_t> SampleBytes(size_t count) {
    std::vector<uint8_t> out(count);
    uint32_t s = 1;
    for (size_t i = 0; i < count; ++i) {
        s = s * 1103515245u + 12345u;
        out[i] = static_cast<uint8_t>((i % 97 < 50) ? (s >> 16) % 8 : (s >> 16));
    }
    return out;
}

// EXPECT_TRUE records a failed encode without stopping the test, which then goes on with whatever
// payload holds.
std::vector<uint8_t> Packed(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> payload;
    EXPECT_TRUE(EncodePicturePayload(bytes.data(), bytes.size(), &payload));
    return payload;
}

// The decoder works in place: the payload sits at the start of the buffer, decoded bytes are
// written from the start over it, and the whole vector size is the capacity.
long DecodeQuietly(std::vector<uint8_t>* buffer, long length) {
    return DecodePicturePayload(buffer->data(), length, static_cast<long>(buffer->size()), nullptr);
}

TEST(PayloadDecoder, RefusesANonPositiveLength) {
    std::vector<uint8_t> buffer(64, 0);
    EXPECT_EQ(DecodePicturePayload(buffer.data(), 0, 64, nullptr), -1);
    EXPECT_EQ(DecodePicturePayload(buffer.data(), -5, 64, nullptr), -1);
}

TEST(PayloadDecoder, ZeroDecodedLengthReadsNothingAfterTheHeader) {
    // Header "PPM", check 0, length 0: no coded stream follows, none is needed.
    std::vector<uint8_t> buffer = {'P', 'P', 'M', 0, 0, 0, 0, 0, 0};
    // Nine bytes make the full header: magic at 0 to 2, the check value at 3 and 4, the
    // little-endian decoded length at 5 to 8; a result of 0 here is success with no bytes, unlike
    // -1.
    EXPECT_EQ(DecodeQuietly(&buffer, 9), 0);
}

// The magic is not read; a check value that does not match the decoded bytes means a
// damaged pack, which must not become the Moon's texture: the decode fails, the report
// saying why.
TEST(PayloadDecoder, MagicIsNotCheckedAndAWrongCheckValueIsRefused) {
    const std::vector<uint8_t> bytes = SampleBytes(5000);
    std::vector<uint8_t> payload = Packed(bytes);
    payload[0] = 'X';
    std::vector<uint8_t> buffer(payload);
    buffer.resize(bytes.size() + payload.size());
    ASSERT_EQ(DecodeQuietly(&buffer, static_cast<long>(payload.size())), static_cast<long>(bytes.size()));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));

    payload[3] ^= 0x55;  // check value no longer matches
    buffer.assign(payload.begin(), payload.end());
    buffer.resize(bytes.size() + payload.size());
    // The report goes to a temporary file so its text can be read back after the decode.
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(DecodePicturePayload(buffer.data(), static_cast<long>(payload.size()),
                                   static_cast<long>(buffer.size()), report),
              -1);
    std::rewind(report);
    char text[4096] = {0};
    // At most 4095 bytes are read, and the byte after the last one read is zeroed so the text ends
    // there.
    text[std::fread(text, 1, sizeof(text) - 1, report)] = 0;
    std::fclose(report);
    EXPECT_NE(std::string(text).find("CRC       : ERROR\n"), std::string::npos) << text;
}

TEST(PayloadDecoder, EveryTruncationFailsCleanly) {
    const std::vector<uint8_t> bytes = SampleBytes(20000);
    const std::vector<uint8_t> payload = Packed(bytes);
    // The step 1 + cut / 8 tries every cut from 1 to 8, all inside the 9-byte header, then 10, 12,
    // 14, 16, 19, 22 and so on, thinning toward the end of the payload.
    for (size_t cut = 1; cut < payload.size(); cut += 1 + cut / 8) {
        std::vector<uint8_t> buffer(payload.begin(), payload.begin() + cut);
        buffer.resize(bytes.size() + payload.size());
        EXPECT_EQ(DecodeQuietly(&buffer, static_cast<long>(cut)), -1) << "cut at " << cut;
    }
}

TEST(PayloadDecoder, DecodedLengthBeyondTheBufferOrTheWorkAreaFails) {
    const std::vector<uint8_t> bytes = SampleBytes(4000);
    const std::vector<uint8_t> payload = Packed(bytes);
    std::vector<uint8_t> small(payload);
    small.resize(bytes.size() - 1);  // one byte short of the decoded length
    EXPECT_EQ(DecodeQuietly(&small, static_cast<long>(payload.size())), -1);

    // A header claiming far more than 20 decoded bytes per payload byte.
    std::vector<uint8_t> huge(payload);
    // One byte over 20 decoded bytes per payload byte: a 1000-byte payload would claim 20001.
    const uint32_t claimed = static_cast<uint32_t>(payload.size() * 20 + 1);
    for (int i = 0; i < 4; ++i) huge[5 + i] = static_cast<uint8_t>(claimed >> (8 * i));
    // The vector grows past the claim, so the refusal comes from the limit on decoded bytes per
    // payload byte, not from the capacity.
    huge.resize(claimed + 16);
    EXPECT_EQ(DecodeQuietly(&huge, static_cast<long>(payload.size())), -1);
}

TEST(PayloadDecoder, CorruptStreamsNeverOverrunAndEndWithinTheirLength) {
    const std::vector<uint8_t> bytes = SampleBytes(20000);
    const std::vector<uint8_t> payload = Packed(bytes);
    uint32_t s = 3;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<uint8_t> buffer(payload);
        for (int flips = 0; flips < 1 + trial % 4; ++flips) {
            s = s * 1664525u + 1013904223u;
            // Positions start at 9, so the header stays intact and only the coded stream takes the
            // one to four single-bit flips.
            const size_t at = 9 + (s >> 8) % (payload.size() - 9);
            buffer[at] = static_cast<uint8_t>(buffer[at] ^ (1u << (s % 8)));
        }
        buffer.resize(bytes.size() + 64);
        const long result = DecodeQuietly(&buffer, static_cast<long>(payload.size()));
        // A damaged stream may be refused or may still produce the full declared length; any other
        // count fails the test.
        EXPECT_TRUE(result == -1 || result == static_cast<long>(bytes.size())) << result;
    }
}

}  // namespace
