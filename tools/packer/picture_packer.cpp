/*
 * Turns a grey picture into the packed file, and a packed file back into a picture. PackPicture
 * inverts and flips the picture, transforms it, and codes the stored values in tile order, either
 * rounded or chosen against the model. RebuiltPsnr and UnpackedPicture both rebuild through
 * RebuildPicture into a work area whose rows are 2 x width bytes, with the picture in the left
 * half of each row.
 */
#include "picture_packer.h"

#include <cmath>

#include "payload_encoder.h"
#include "picture_transform.h"
#include "unpacker/unpack_picture.h"

double RebuiltPsnr(const GreyPicture& picture, const std::vector<uint8_t>& stored) {
    const int w = picture.width, h = picture.height;
    std::vector<uint8_t> buffer = TileStoredValues(stored, w, h);
    // The rebuild works in rows of 2 x w bytes, so the tiled values sit at the start of a buffer
    // twice the picture's size.
    buffer.resize(static_cast<size_t>(2) * w * h);
    if (RebuildPicture(buffer.data(), w, h) != 1) return 0;
    const std::vector<double> source = NegativeBottomUp(picture);
    double sse = 0;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            double d = buffer[static_cast<size_t>(r) * 2 * w + c] - source[static_cast<size_t>(r) * w + c];
            sse += d * d;
        }
    const double mse = sse / (static_cast<double>(w) * h);
    // A perfect rebuild has mse 0 and is reported as 99 dB; an mse of 1 gives 10 log10(65025),
    // about 48.1 dB.
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0;
}

bool PackPicture(const GreyPicture& picture, const PackOptions& options, PackResult* result) {
    const int w = picture.width, h = picture.height;
    if (!PictureSizeSupported(w, h)) return false;
    const std::vector<double> exact = ForwardTransform(NegativeBottomUp(picture), w, h);
    std::vector<uint8_t> stored = RoundStoredValues(exact);
    std::vector<uint8_t> payload;
    if (options.choice.sizeWeight > 0) {
        // Error weights relative to a value that only the four whole-picture steps rebuild.
        std::vector<double> weight = StoredValueWeights(w, h);
        // After dividing by 256, plain details weigh 1, the rest of the w/16 x h/16 corner weighs
        // 4, and its w/32 x h/32 corner weighs 16.
        for (double& v : weight) v /= 256;
        const std::vector<double> tiledExact = TileStoredValues(exact, w, h);
        const std::vector<double> tiledWeight = TileStoredValues(weight, w, h);
        std::vector<uint8_t> planned = TileStoredValues(stored, w, h), tiled;
        // At least one pass runs even when passes is 0 or negative. Each pass recodes every value,
        // so payload and tiled end up holding the last pass's result.
        for (int pass = 0; pass < (options.passes > 1 ? options.passes : 1); ++pass) {
            if (!EncodeChoosingValues(tiledExact, tiledWeight, options.choice, planned, &tiled, &payload)) {
                return false;
            }
            planned = tiled;
        }
        // Back in raster order, so the PSNR below measures the values the payload holds.
        stored = UntileStoredValues(tiled, w, h);
    } else {
        const std::vector<uint8_t> tiled = TileStoredValues(stored, w, h);
        if (!EncodePicturePayload(tiled.data(), tiled.size(), &payload)) return false;
    }
    result->file = PackedPictureHeader(w, h);
    result->file.insert(result->file.end(), payload.begin(), payload.end());
    result->psnr = RebuiltPsnr(picture, stored);
    return true;
}

bool UnpackedPicture(const std::vector<uint8_t>& file, GreyPicture* picture) {
    if (file.size() <= static_cast<size_t>(kPictureHeaderSize)) return false;
    PictureInfoHeader info;
    ParseInfoHeader(file.data() + kBitmapFileHeaderSize, &info);
    if (!PictureSizeSupported(info.width, info.height)) return false;
    const size_t w = static_cast<size_t>(info.width), h = static_cast<size_t>(info.height);
    std::vector<uint8_t> buffer(file.begin() + kPictureHeaderSize, file.end());
    const long length = static_cast<long>(buffer.size());
    if (buffer.size() > 2 * w * h) return false;
    buffer.resize(2 * w * h);
    if (DecodePicturePayload(buffer.data(), length, static_cast<long>(buffer.size()), nullptr) < 0 ||
        RebuildPicture(buffer.data(), info.width, info.height) == 0) {
        return false;
    }
    picture->width = info.width;
    picture->height = info.height;
    picture->pixels.resize(w * h);
    for (size_t r = 0; r < h; ++r)
        for (size_t c = 0; c < w; ++c)
            picture->pixels[(h - 1 - r) * w + c] = static_cast<uint8_t>(255 - buffer[r * 2 * w + c]);
    return true;
}
