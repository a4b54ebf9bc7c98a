// A small PNG reader for the host tools: 8-bit grey, grey-alpha, RGB and RGBA pictures
// without interlacing, all five row filters. The programs never read PNG.
#ifndef SELENARIUM_TOOLS_RELIEF_PNG_READER_H
#define SELENARIUM_TOOLS_RELIEF_PNG_READER_H

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, `channels` bytes a pixel
};

// False with a message in *error for a file it cannot read or a kind it does not take.
bool ReadPng(const std::string& path, PngPicture* picture, std::string* error);

// The same from the file's bytes.
bool DecodePng(const std::vector<uint8_t>& file, PngPicture* picture, std::string* error);

#endif
