#include "scene/star_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const float kSky[3] = {5.0f / 255.0f, 10.0f / 255.0f, 30.0f / 255.0f};

// Every star at the grid's middle, size 0.5, unturned, at brightness 0.75; the flare lit.
std::unique_ptr<StarField> PlainField(int extra) {
    std::unique_ptr<StarField> field(new StarField{});
    for (StarEntry& star : field->stars) star = StarEntry{62.5, 50.0, 0.5, 0.0, 0.0, 0.75, 0.0};
    for (int i = 0; i < extra; ++i) field->extraStars[i] = field->stars[0];
    field->extraCount = extra;
    field->flareSize = 6.0;
    field->flareAlpha = 0.5;
    return field;
}

StarBatchFrame Frame(bool preview) {
    return StarBatchFrame{SceneExtent{250.0, 100.0}, preview, {kSky[0], kSky[1], kSky[2]}};
}

size_t Vertices(const StarVertices& v) { return v.points.size() / 3; }

// Vertex k's position and colour.
void ExpectVertex(const StarVertices& v, size_t k, double x, double y, double z, const float* rgb,
                  float alpha) {
    EXPECT_NEAR(x, v.points[3 * k], 1e-5) << k;
    EXPECT_NEAR(y, v.points[3 * k + 1], 1e-5) << k;
    EXPECT_NEAR(z, v.points[3 * k + 2], 1e-5) << k;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rgb[c], v.colours[4 * k + c], 1e-6) << k << " channel " << c;
    EXPECT_NEAR(alpha, v.colours[4 * k + 3], 1e-6) << k;
}

const unsigned char* Texel(const std::vector<unsigned char>& image, StarSprite sprite, double u, double v) {
    const double radius = kStarSpriteCell / 2 - 1;
    const int column =
        sprite * kStarSpriteCell + static_cast<int>(std::floor(kStarSpriteCell / 2 + u * radius));
    const int row = static_cast<int>(std::floor(kStarSpriteCell / 2 + v * radius));
    return &image[(static_cast<size_t>(row) * kStarSpriteWidth + column) * 4];
}

}  // namespace

TEST(StarBatch, DrawsEveryStarOnceAndTheFlareWhileItShows) {
    struct Case {
        const char* what;
        bool preview;
        int extra;
        double flareAlpha;
        size_t stars, longRays, flareQuads;
    };
    const Case cases[] = {
        {"full screen", false, 0, 0.5, 100, 16, 5},
        {"full screen with extra stars", false, 7, 0.5, 107, 16, 5},
        {"preview: the first fifth, short crosses only", true, 7, 0.5, 20, 0, 5},
        {"flare dark", false, 0, 0.001, 100, 16, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<StarField> field = PlainField(c.extra);
        field->flareAlpha = c.flareAlpha;
        StarBatch batch;
        BuildStarBatch(*field, Frame(c.preview), batch);
        BuildStarBatch(*field, Frame(c.preview), batch);  // a second frame starts afresh
        EXPECT_EQ(c.stars * c.longRays, Vertices(batch.firstRays)) << c.what;
        EXPECT_EQ(c.stars * 4, Vertices(batch.cores)) << c.what;
        EXPECT_EQ(c.stars * 4 * 2, batch.cores.textureCoords.size()) << c.what;
        EXPECT_EQ(c.stars * 16 + (c.flareQuads > 0 ? 16 : 0), Vertices(batch.lastRays)) << c.what;
        EXPECT_EQ(c.flareQuads * 4, Vertices(batch.flare)) << c.what;
    }
}

TEST(StarBatch, RaysRunFromTheSkyColourAtTheTipsToWhiteAtTheCentre) {
    std::unique_ptr<StarField> field = PlainField(0);
    field->stars[0].angle = 45.0;
    StarBatch batch;
    BuildStarBatch(*field, Frame(false), batch);
    // The grid's middle is the sky's middle: (125, 50). Size 0.5: the long cross reaches
    // 0.4 across and 0.5 up, the 45-degree one 0.25, the short crosses 0.25.
    const float longTip[3] = {kSky[0] * 0.6f, kSky[1] * 0.6f, kSky[2]};
    const float longCentre[3] = {0.6f, 0.6f, 1.0f};
    const double c = std::sqrt(0.5);
    ExpectVertex(batch.firstRays, 0, 125.0 - 0.4 * c, 50.0 - 0.4 * c, -200.0, longTip, 0.75f);
    ExpectVertex(batch.firstRays, 1, 125.0, 50.0, -200.0, longCentre, 0.75f);
    ExpectVertex(batch.firstRays, 4, 125.0 - 0.5 * c, 50.0 + 0.5 * c, -200.0, longTip, 0.75f);
    ExpectVertex(batch.firstRays, 8, 125.0, 50.0 - 0.25, -200.0, longTip, 0.75f);  // turned 90 degrees
    const float shortTip[3] = {kSky[0] * 0.5f, kSky[1] * 0.5f, kSky[2]};
    const float shortCentre[3] = {0.5f, 0.5f, 1.0f};
    const double a = (45.0 + 22.0) * 3.14159265358979323846 / 180.0;
    ExpectVertex(batch.lastRays, 0, 125.0 - 0.25 * std::cos(a), 50.0 - 0.25 * std::sin(a), -200.0, shortTip,
                 0.75f);
    ExpectVertex(batch.lastRays, 1, 125.0, 50.0, -200.0, shortCentre, 0.75f);
    // The core: a square about the centre just larger than its disc, 0.05 across, in front.
    const float white[3] = {1.0f, 1.0f, 1.0f};
    const double half = 0.05 * 32.0 / 31.0;
    ExpectVertex(batch.cores, 0, 125.0, 50.0 - half * std::sqrt(2.0), -180.0, white, 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(CoreSprite) / 4, batch.cores.textureCoords[0]);
    EXPECT_FLOAT_EQ(0.25f, batch.cores.textureCoords[2]);

    // In the preview a star is its two short crosses, as long as the long one was, and a
    // core twice as large.
    BuildStarBatch(*field, Frame(true), batch);
    ExpectVertex(batch.lastRays, 0, 125.0 - 0.5 * std::cos(a), 50.0 - 0.5 * std::sin(a), -200.0, shortTip,
                 0.75f);
    ExpectVertex(batch.cores, 1, 125.0 + 0.1 * 32.0 / 31.0 * std::sqrt(2.0), 50.0, -180.0, white, 0.75f);
}

TEST(StarBatch, TheFlareIsLargestAndNearestInItsOuterGlow) {
    std::unique_ptr<StarField> field = PlainField(0);
    field->stars[kStarCount].x = 25.0;
    field->stars[kStarCount].y = 20.0;
    StarBatch batch;
    BuildStarBatch(*field, Frame(false), batch);
    // Size 6: the long cross reaches 4.8 and 6, the flare's width after it is 4.
    const float tip[3] = {kSky[0] * 0.6f, kSky[1] * 0.6f, kSky[2]};
    const size_t first = Vertices(batch.lastRays) - 16;
    ExpectVertex(batch.lastRays, first, 50.0 - 4.8, 20.0, -190.0, tip, 0.5f);
    ExpectVertex(batch.lastRays, first + 4, 50.0, 26.0, -190.0, tip, 0.5f);
    const float light[3] = {0.6f, 0.6f, 1.0f};
    const double radii[5] = {0.2, 0.8, 2.6, 3.0, 4.0};  // core, then the four glow layers
    for (int q = 0; q < 5; ++q) {
        const double half = radii[q] * 32.0 / 31.0;
        ExpectVertex(batch.flare, 4 * q, 50.0 - half, 20.0 - half, -170.0 + radii[q], light, 0.5f);
        EXPECT_FLOAT_EQ((q == 0 ? FlareCoreSprite : GlowSprite) * 0.25f, batch.flare.textureCoords[8 * q]);
    }
}

TEST(StarBatch, SpritesAreRoundLitCoresADiamondAndAFaintGlow) {
    const std::vector<unsigned char> image = MakeStarSprites();
    ASSERT_EQ(static_cast<size_t>(kStarSpriteWidth) * kStarSpriteHeight * 4, image.size());
    const unsigned char* middle = Texel(image, CoreSprite, 0.0, 0.0);
    const unsigned char* litEdge = Texel(image, CoreSprite, 0.65, 0.65);
    const unsigned char* shadedEdge = Texel(image, CoreSprite, -0.65, -0.65);
    EXPECT_EQ(255, middle[0]);
    EXPECT_EQ(255, middle[3]);
    EXPECT_EQ(255, litEdge[0]);
    EXPECT_EQ(128, shadedEdge[0]);  // the shade's own light alone, blue at full
    EXPECT_EQ(255, shadedEdge[2]);
    EXPECT_EQ(255, shadedEdge[3]);
    EXPECT_EQ(0, Texel(image, CoreSprite, 0.75, 0.75)[3]);  // outside the disc

    EXPECT_EQ(255, Texel(image, FlareCoreSprite, 0.0, 0.0)[3]);
    EXPECT_EQ(255, Texel(image, FlareCoreSprite, 0.9, 0.0)[3]);
    EXPECT_EQ(0, Texel(image, FlareCoreSprite, 0.55, 0.55)[3]);  // beyond the diamond's edge

    int largest = 0;
    for (int row = 0; row < kStarSpriteHeight; ++row) {
        for (int column = GlowSprite * kStarSpriteCell; column < (GlowSprite + 1) * kStarSpriteCell; ++column)
            largest =
                std::max<int>(largest, image[(static_cast<size_t>(row) * kStarSpriteWidth + column) * 4 + 3]);
    }
    EXPECT_LE(largest, 16);
    EXPECT_GE(Texel(image, GlowSprite, 0.0, 0.0)[3], 14);
    EXPECT_LE(Texel(image, GlowSprite, 0.97, 0.0)[3], 3);
    EXPECT_EQ(0, Texel(image, GlowSprite, 0.8, 0.8)[3]);
}
