// UnpackPicture and its file steps on good and bad packed files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pack_files.h"
#include "payload_encoder.h"
#include "picture_transform.h"
#include "unpacker/unpack_picture.h"

namespace {

// Each test gets its own directory from mkdtemp, holding moon.pack as input and moon.bmp as
// output.
class UnpackFiles : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; it
        // returns null on failure.
        char pattern[] = "/tmp/unpack-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        pack_ = dir_ + "/moon.pack";
        texture_ = dir_ + "/moon.bmp";
    }
    // The files go first because a directory can be removed only once it is empty; removing a file
    // never made just fails quietly.
    void TearDown() override {
        std::remove(pack_.c_str());
        std::remove(texture_.c_str());
        std::remove(dir_.c_str());
    }
    bool TextureExists() const {
        std::FILE* f = std::fopen(texture_.c_str(), "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
    // A packed w x h picture of a smooth gradient, with the header's size fields set.
    std::vector<uint8_t> SmallPack(int w, int h, int headerW, int headerH) const {
        std::vector<double> picture(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = (i * 3) % 256;
        // The forward transform's values are rounded to bytes and tiled in the layout the rebuild
        // reads, then packed as one payload.
        std::vector<uint8_t> tiled =
            TileStoredValues(RoundStoredValues(ForwardTransform(picture, w, h)), w, h);
        // headerW and headerH may differ from w and h, so a header can describe a size the payload
        // does not hold, or no valid size.
        std::vector<uint8_t> file = PackedPictureHeader(headerW, headerH);
        std::vector<uint8_t> payload;
        EXPECT_TRUE(EncodePicturePayload(tiled.data(), tiled.size(), &payload));
        file.insert(file.end(), payload.begin(), payload.end());
        return file;
    }
    std::string dir_, pack_, texture_;
};

TEST_F(UnpackFiles, WritesTheWidenedTextureWithItsHeaders) {
    ASSERT_TRUE(WriteFileBytes(pack_, SmallPack(64, 32, 64, 32)));
    // A 64 x 32 picture unpacks to 2 x 64 x 32 = 4096 bytes, the count returned.
    EXPECT_EQ(UnpackPicture(pack_.c_str(), texture_.c_str(), nullptr), 2L * 64 * 32);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(ReadFileBytes(texture_, &bmp));
    // 54 header bytes plus 32 rows of 128 bytes; 128 is a multiple of 4, so rows need no padding.
    ASSERT_EQ(bmp.size(), 54u + 2 * 64 * 32);
    PictureInfoHeader info;
    // The info header follows the 14-byte file header; the width doubles to 128 while the height
    // stays 32.
    ParseInfoHeader(bmp.data() + 14, &info);
    EXPECT_EQ(info.width, 128);
    EXPECT_EQ(info.height, 32);
    // Byte 10 of a bitmap file header is the pixel data offset, here right after the 54 header
    // bytes.
    EXPECT_EQ(bmp[10], 54);
    for (int r = 0; r < 32; ++r)
        for (int c = 64; c < 128; ++c) ASSERT_EQ(bmp[54 + r * 128 + c], 255);
}

TEST_F(UnpackFiles, BadPackedFilesFailWithoutATexture) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> good = SmallPack(64, 64, 64, 64);
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 54);
    std::vector<uint8_t> tooLong(good);
    // 2 x 64 x 64 is 8192 bytes, so an 8193-byte payload cannot fit.
    tooLong.resize(54 + 2 * 64 * 64 + 1, 0);  // payload longer than the working buffer
    std::vector<uint8_t> wrongLength(good);
    // Bytes 5 and 6 of the payload are the low two bytes of its little-endian decoded length,
    // which thus becomes at least 65535.
    wrongLength[54 + 5] = 0xFF;  // decoded length far beyond the buffer
    wrongLength[54 + 6] = 0xFF;
    const Case cases[] = {
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"nothing after the header", headerOnly},
        {"truncated stream", truncated},
        {"payload longer than 2 x W x H", tooLong},
        {"decoded length beyond the buffer", wrongLength},
        {"width not a multiple of 32", SmallPack(64, 64, 48, 64)},
        {"zero height", SmallPack(64, 64, 64, 0)},
        {"negative width", SmallPack(64, 64, -64, 64)},
        {"absurd size", SmallPack(64, 64, 1 << 20, 1 << 20)},
    };
    // The texture is never removed between cases, so each case must leave none for the next check
    // to find.
    for (const Case& k : cases) {
        ASSERT_TRUE(WriteFileBytes(pack_, k.file));
        EXPECT_EQ(UnpackPicture(pack_.c_str(), texture_.c_str(), nullptr), 0) << k.what;
        EXPECT_FALSE(TextureExists()) << k.what;
    }
}

TEST_F(UnpackFiles, MissingPackOrUnwritableTextureFails) {
    // Nothing has been written to pack_ yet, so the pack is missing.
    EXPECT_EQ(UnpackPicture(pack_.c_str(), texture_.c_str(), nullptr), 0);
    EXPECT_FALSE(TextureExists());
    ASSERT_TRUE(WriteFileBytes(pack_, SmallPack(64, 64, 64, 64)));
    // This folder does not exist, so the texture cannot be written although the pack is valid.
    const std::string nowhere = dir_ + "/no/such/folder/moon.bmp";
    EXPECT_EQ(UnpackPicture(pack_.c_str(), nowhere.c_str(), nullptr), 0);
}

// pack_ is never written in this test, so every reader meets a missing file and returns 0.
TEST_F(UnpackFiles, ReadersReportUnopenableFiles) {
    PictureInfoHeader info;
    EXPECT_EQ(ReadPictureHeader(pack_.c_str(), &info), 0);
    unsigned char buffer[16];
    EXPECT_EQ(ReadPackedPayload(pack_.c_str(), buffer, sizeof(buffer)), 0);
    const unsigned char pixels[4] = {1, 2, 3, 4};
    EXPECT_EQ(WriteTexture(pack_.c_str(), texture_.c_str(), pixels, 2, 2, 4), 0);
    EXPECT_FALSE(TextureExists());  // the texture is not created when the pack is missing
}

}  // namespace
