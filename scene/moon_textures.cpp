// The moon map and the two procedural bands, turned into textures once.
#include "scene/scene_state.h"

#include <cstdlib>
#include <vector>

#include "scene/bmp_file.h"
#include "scene/moon_alpha.h"
#include "scene/moon_map.h"
#include "scene/sky_light.h"

namespace {

const int kFallbackWidth = 2048;
const int kFallbackHeight = 1024;
const int kGlowWidth = 32;
const int kGlowHeight = 16;

void Upload(GLuint name, int width, int height, GLint internalFormat, GLenum format,
            const unsigned char* image) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, image);
}

// A band texture: one colour, the alpha from the band's rows.
std::vector<unsigned char> BandImage(const std::vector<unsigned char>& alpha, unsigned char red,
                                     unsigned char green, unsigned char blue) {
    std::vector<unsigned char> rgba(alpha.size() * 4);
    for (size_t j = 0; j < alpha.size(); ++j) {
        rgba[4 * j] = red;
        rgba[4 * j + 1] = green;
        rgba[4 * j + 2] = blue;
        rgba[4 * j + 3] = alpha[j];
    }
    return rgba;
}

// The largest side the driver (and a test's limit) lets the moon texture take; 0: any.
int LargestTextureSide(const MoonScene& scene) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int limit = scene.tuning.textureSideLimit;
    if (limit > 0 && (largest <= 0 || limit < largest)) largest = limit;
    return largest > 0 ? largest : 0;
}

// Whether the driver takes a texture of this size and format (a proxy texture's try).
bool DriverTakes(int width, int height, GLint internalFormat, GLenum format) {
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    GLint got = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &got);
    return got == width;
}

// The disc's largest diameter in pixels on the Moon's area; unknown (no halving for the
// screen) before the area is measured.
double DiscPixels(const MoonScene& scene) {
    const PixelViewport& area = scene.layout.moon;
    if (area.width <= 0 || area.height <= 0) return 1e9;
    const double largestSize = scene.settings.skyView ? kMeanMoonDistanceKm / kNearestMoonDistanceKm : 1.0;
    return (area.width < area.height ? area.width : area.height) * kMoonScale * 0.9 * largestSize;
}

// The map's grey levels: the high-resolution file holds a negative, the preview a positive.
void ToGrey(const MoonScene& scene, std::vector<unsigned char>& pixels, size_t count) {
    if (scene.preview) return;
    for (size_t j = 0; j < count; ++j) pixels[j] = static_cast<unsigned char>(255 - pixels[j]);
}

}  // namespace

// The map, halved to suit the screen and the driver: grey for the sky view, whose limb
// comes from the globe's vertices; grey with the limb's lobes as alpha for the classic view.
void LoadMoonTextures(MoonScene& scene, const char* path) {
    SceneResources& resources = scene.resources;
    const bool skyView = scene.settings.skyView;
    glDisable(GL_TEXTURE_2D);
    BmpInfoHeader info = {};
    bool readable = ReadBmpHeader(path, &info);
    int width = readable ? MapWidthInFile(info.width, info.height) : kFallbackWidth;
    int height = readable ? info.height : kFallbackHeight;
    glEnable(GL_TEXTURE_2D);

    std::vector<unsigned char> pixels;
    size_t valid = 0;
    resources.mapCentreS = 0.5;
    if (readable) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        valid = ReadBmpRowStarts(path, pixels.data(), static_cast<size_t>(info.width),
                                 static_cast<size_t>(width), static_cast<size_t>(height));
        resources.mapCentreS = MapCentreS(pixels.data(), width, height, valid);
        const int halvings = MapHalvings(width, height, DiscPixels(scene), LargestTextureSide(scene));
        readable = halvings >= 0;
        for (int k = 0; k < halvings; ++k) valid = HalveGreyPicture(pixels.data(), width, height, valid);
    }
    const GLint internalFormat = skyView ? GL_LUMINANCE : GL_LUMINANCE_ALPHA;
    const GLenum format = skyView ? GL_LUMINANCE : GL_LUMINANCE_ALPHA;
    while (readable && !DriverTakes(width, height, internalFormat, format)) {
        readable = width >= 2 && height >= 2;
        if (readable) valid = HalveGreyPicture(pixels.data(), width, height, valid);
    }
    const size_t texels = static_cast<size_t>(width) * height;
    // A turning globe cannot show a map with a part missing: the sky view then draws it grey.
    resources.textureLoaded = readable && (!skyView || valid >= texels);
    if (valid > texels) valid = texels;
    if (!resources.textureLoaded) StopSkyLight(scene);

    if (resources.textureLoaded) {
        ToGrey(scene, pixels, valid);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (skyView) {
            Upload(resources.textures[MoonTexture], width, height, internalFormat, format, pixels.data());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // The map's grey is the albedo the sky view's light is worked out from.
            StartSkyLight(scene, pixels, width, height, path);
        } else {
            std::vector<unsigned char> limb(texels);
            MakeLimbMaskCentredOn(limb.data(), width, height,
                                  static_cast<int>(resources.mapCentreS * width + 0.5));
            std::vector<unsigned char> image(texels * 2, 0);
            for (size_t j = 0; j < valid; ++j) {
                image[2 * j] = pixels[j];
                image[2 * j + 1] = limb[j];
            }
            Upload(resources.textures[MoonTexture], width, height, internalFormat, format, image.data());
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    const int rimWidth = width / 8, rimHeight = height / 8;
    std::vector<unsigned char> rim(static_cast<size_t>(rimWidth) * rimHeight);
    std::vector<unsigned char> glow(kGlowWidth * kGlowHeight);
    MakeRimBand(rim.data(), rimWidth, rimHeight);
    MakeGlowBand(glow.data(), kGlowWidth, kGlowHeight);
    if (!scene.preview) {
        Upload(resources.textures[RimTexture], rimWidth, rimHeight, GL_RGBA, GL_RGBA,
               BandImage(rim, 255, 255, 215).data());
    }
    Upload(resources.textures[GlowTexture], kGlowWidth, kGlowHeight, GL_RGBA, GL_RGBA,
           BandImage(glow, 255, 255, 255).data());
}
