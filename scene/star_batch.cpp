#include "scene/star_batch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "scene/moon_alpha.h"

namespace {

const double kPi = 3.14159265358979323846;

// Depths: the rays behind the cores, the flare in front of every star.
const float kStarDepth = -200.0f;
const float kCoreDepth = -180.0f;
const float kFlareDepth = -190.0f;
const float kFlareCoreDepth = -170.0f;

// The light the stars are seen in: a bluish light on the long crosses and the flare, a
// dimmer one on the short crosses (the colour's red, green and blue are multiplied by it).
const float kLongRayLight[3] = {0.6f, 0.6f, 1.0f};
const float kShortRayLight[3] = {0.5f, 0.5f, 1.0f};
const float kFlareLight[3] = {0.6f, 0.6f, 1.0f};
// A core's light: its red and green get kCoreShade everywhere (blue is full) and kCoreLight
// more from the upper right front, in the star's own turned frame.
const double kCoreShade = 0.5;
const double kCoreLight = 0.99;

// The sprites' round things are polygons as a sphere's outline is: so many corners.
const int kCoreCorners = 16;
const int kFlareCoreCorners = 4;
const int kGlowCorners = 32;
// A sprite's disc spans this many texels from the cell's middle; the cell's edge stays clear.
const double kSpriteRadiusTexels = kStarSpriteCell / 2 - 1;

// The flare's glow: four layers, their radii against the flare's width.
const double kGlowLayers[4] = {0.2, 0.65, 0.75, 1.0};
const double kFlareCoreRadius = 0.05;

struct Colour {
    float r, g, b, a;
};

struct Turn {
    double c, s;
};

Turn TurnOf(double degrees) {
    const double a = degrees * kPi / 180.0;
    return Turn{std::cos(a), std::sin(a)};
}

// The turn by both angles.
Turn Then(const Turn& a, const Turn& b) { return Turn{a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }

// The crosses' turns against the star's own.
const Turn kNoTurn = {1.0, 0.0};
const Turn kDiagonal = TurnOf(45.0);
const Turn kLeft = TurnOf(22.0);
const Turn kRight = TurnOf(-22.0);

// Where the next vertex of an array goes: the arrays are sized for the frame first.
struct Cursor {
    float* point;
    float* colour;
    float* coord;
};

Cursor Sized(StarVertices& v, size_t vertices, bool textured) {
    v.points.resize(3 * vertices);
    v.colours.resize(4 * vertices);
    v.textureCoords.resize(textured ? 2 * vertices : 0);
    return Cursor{v.points.data(), v.colours.data(), textured ? v.textureCoords.data() : nullptr};
}

void Put(Cursor& v, double x, double y, float z, const Colour& colour) {
    v.point[0] = static_cast<float>(x);
    v.point[1] = static_cast<float>(y);
    v.point[2] = z;
    v.point += 3;
    v.colour[0] = colour.r;
    v.colour[1] = colour.g;
    v.colour[2] = colour.b;
    v.colour[3] = colour.a;
    v.colour += 4;
}

Colour Lit(const float* rgb, const float* light, float alpha) {
    return Colour{std::min(rgb[0] * light[0], 1.0f), std::min(rgb[1] * light[1], 1.0f),
                  std::min(rgb[2] * light[2], 1.0f), alpha};
}

// A star's or the flare's own colours: white at the centre, the sky at the rays' tips.
struct RayColours {
    Colour centre, tip;
};

RayColours RayColoursIn(const float* sky, const float* light, float alpha) {
    const float white[3] = {1.0f, 1.0f, 1.0f};
    return RayColours{Lit(white, light, alpha), Lit(sky, light, alpha)};
}

// Four rays from the centre: two along the turned x axis to +-halfWidth, two along the
// turned y axis to +-halfHeight, each from its tip to the centre.
void Cross(Cursor& v, double x, double y, float z, const Turn& turn, double halfWidth, double halfHeight,
           const RayColours& colours) {
    const double tips[4][2] = {{-halfWidth, 0.0}, {halfWidth, 0.0}, {0.0, halfHeight}, {0.0, -halfHeight}};
    for (const auto& tip : tips) {
        Put(v, x + turn.c * tip[0] - turn.s * tip[1], y + turn.s * tip[0] + turn.c * tip[1], z, colours.tip);
        Put(v, x, y, z, colours.centre);
    }
}

// A square that shows the sprite's disc of `radius` about (x, y), turned by `turn`.
void Sprite(Cursor& v, double x, double y, float z, const Turn& turn, double radius, StarSprite sprite,
            const Colour& colour) {
    const double half = radius * (kStarSpriteCell / 2) / kSpriteRadiusTexels;
    const float s0 = static_cast<float>(sprite) * kStarSpriteCell / kStarSpriteWidth;
    const float s1 = static_cast<float>(sprite + 1) * kStarSpriteCell / kStarSpriteWidth;
    const double corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const float coords[4][2] = {{s0, 0.0f}, {s1, 0.0f}, {s1, 1.0f}, {s0, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        const double* c = corners[k];
        Put(v, x + turn.c * c[0] - turn.s * c[1], y + turn.s * c[0] + turn.c * c[1], z, colour);
        v.coord[0] = coords[k][0];
        v.coord[1] = coords[k][1];
        v.coord += 2;
    }
}

// The cursors of one frame's four arrays.
struct BatchCursors {
    Cursor firstRays, cores, lastRays, flare;
};

void AddStar(BatchCursors& batch, const StarEntry& star, const StarBatchFrame& frame) {
    const double x = star.x / kStarGridWidth * frame.sky.width;
    const double y = star.y / kStarGridHeight * frame.sky.height;
    const float alpha = static_cast<float>(star.brightness);
    const Turn turn = TurnOf(star.angle);
    double w = 2.0 * star.size;
    if (!frame.preview) {
        const RayColours colours = RayColoursIn(frame.skyColour, kLongRayLight, alpha);
        Cross(batch.firstRays, x, y, kStarDepth, turn, 0.4 * w, 0.5 * w, colours);
        w *= 0.5;
        Cross(batch.firstRays, x, y, kStarDepth, Then(turn, kDiagonal), 0.5 * w, 0.5 * w, colours);
    }
    Sprite(batch.cores, x, y, kCoreDepth, turn, w < 3.0 ? 0.1 * w : 0.3, CoreSprite,
           Colour{1.0f, 1.0f, 1.0f, alpha});
    const RayColours colours = RayColoursIn(frame.skyColour, kShortRayLight, alpha);
    Cross(batch.lastRays, x, y, kStarDepth, Then(turn, kLeft), 0.5 * w, 0.5 * w, colours);
    Cross(batch.lastRays, x, y, kStarDepth, Then(turn, kRight), 0.5 * w, 0.5 * w, colours);
}

// Whether the flare shows: a dark one would change no pixel.
bool FlareShows(const StarField& field) { return field.flareAlpha * 255.0 >= 0.5 && field.flareSize > 0.0; }

void AddFlare(BatchCursors& batch, const StarEntry& flare, const StarField& field,
              const StarBatchFrame& frame) {
    const float alpha = static_cast<float>(field.flareAlpha);
    const double x = flare.x / kStarGridWidth * frame.sky.width;
    const double y = flare.y / kStarGridHeight * frame.sky.height;
    const RayColours colours = RayColoursIn(frame.skyColour, kFlareLight, alpha);
    double w = 2.0 * field.flareSize;
    Cross(batch.lastRays, x, y, kFlareDepth, kNoTurn, 0.4 * w, 0.5 * w, colours);
    w /= 3.0;
    Cross(batch.lastRays, x, y, kFlareDepth, kDiagonal, 0.5 * w, 0.5 * w, colours);
    // Each layer lies in front of the smaller ones, as the spheres' fronts did.
    Sprite(batch.flare, x, y, kFlareCoreDepth + static_cast<float>(kFlareCoreRadius * w), kNoTurn,
           kFlareCoreRadius * w, FlareCoreSprite, colours.centre);
    for (const double layer : kGlowLayers) {
        Sprite(batch.flare, x, y, kFlareCoreDepth + static_cast<float>(layer * w), kNoTurn, layer * w,
               GlowSprite, colours.centre);
    }
}

// Whether (u, v) lies in the regular polygon of `corners` corners on the unit circle with
// a corner on each axis.
bool InPolygon(double u, double v, int corners) {
    const double step = 2.0 * kPi / corners;
    double angle = std::atan2(v, u);
    if (angle < 0.0) angle += 2.0 * kPi;
    const double middle = (std::floor(angle / step) + 0.5) * step;
    return std::hypot(u, v) * std::cos(angle - middle) <= std::cos(step / 2.0);
}

unsigned char Byte(double value) {
    return static_cast<unsigned char>(std::lround(std::min(std::max(value, 0.0), 1.0) * 255.0));
}

// A core's colour at (u, v) of its disc: the sphere's point there, lit.
void CoreTexel(double u, double v, unsigned char* texel) {
    const double n[3] = {u, v, std::sqrt(std::max(1.0 - u * u - v * v, 0.0))};
    const double toLight = (n[0] + n[1] + n[2]) / std::sqrt(3.0);
    const unsigned char lit = Byte(kCoreShade + kCoreLight * std::max(toLight, 0.0));
    texel[0] = texel[1] = lit;
    texel[2] = 255;
    texel[3] = 255;
}

// One glow layer as it showed: the glow band, whose rows run from a sphere's back pole to
// its front pole, on the front half of a sphere of 32 stacks seen from the front; between
// two rings the band's place runs straight, and the band is sampled between its rows,
// cyclically, as a texture is.
const int kGlowStacks = 32;
const int kGlowRows = 16;
struct GlowProfile {
    unsigned char band[kGlowRows];
    double rings[kGlowStacks / 2 + 1];  // the rings' distances from the middle, the front pole's first
};

GlowProfile MakeGlowProfile() {
    GlowProfile glow;
    MakeGlowBand(glow.band, 1, kGlowRows);
    for (int k = 0; k <= kGlowStacks / 2; ++k) glow.rings[k] = std::sin(k * kPi / kGlowStacks);
    return glow;
}

// The glow's alpha at distance rho (0..1) from its middle.
double GlowAlpha(const GlowProfile& glow, double rho) {
    double t = 0.5;
    for (int k = 0; k < kGlowStacks / 2; ++k) {
        const double inner = glow.rings[k], outer = glow.rings[k + 1];
        if (rho <= outer) {
            t = 1.0 - (k + (rho - inner) / (outer - inner)) / kGlowStacks;
            break;
        }
    }
    const double place = t * kGlowRows - 0.5;
    const double below = std::floor(place), share = place - below;
    const int first = ((static_cast<int>(below) % kGlowRows) + kGlowRows) % kGlowRows;
    return (glow.band[first] * (1.0 - share) + glow.band[(first + 1) % kGlowRows] * share) / 255.0;
}

}  // namespace

void BuildStarBatch(const StarField& field, const StarBatchFrame& frame, StarBatch& batch) {
    const int first = frame.preview ? kStarCount / 5 : kStarCount;
    const int extra = frame.preview ? 0 : field.extraCount;
    const size_t stars = static_cast<size_t>(first + extra);
    const size_t flares = FlareShows(field) ? kFlareCount : 0;
    const size_t crossVertices = 8, spriteVertices = 4;
    BatchCursors cursors = {Sized(batch.firstRays, frame.preview ? 0 : 2 * crossVertices * stars, false),
                            Sized(batch.cores, spriteVertices * stars, true),
                            Sized(batch.lastRays, 2 * crossVertices * (stars + flares), false),
                            Sized(batch.flare, (1 + std::size(kGlowLayers)) * spriteVertices * flares, true)};
    for (int i = 0; i < first; ++i) AddStar(cursors, field.stars[i], frame);
    for (int i = 0; i < extra; ++i) AddStar(cursors, field.extraStars[i], frame);
    for (size_t i = 0; i < flares; ++i) AddFlare(cursors, field.stars[kStarCount + i], field, frame);
}

std::vector<unsigned char> MakeStarSprites() {
    const GlowProfile glow = MakeGlowProfile();
    std::vector<unsigned char> image(static_cast<size_t>(kStarSpriteWidth) * kStarSpriteHeight * 4, 0);
    for (int row = 0; row < kStarSpriteHeight; ++row) {
        const double v = (row + 0.5 - kStarSpriteCell / 2) / kSpriteRadiusTexels;
        for (int column = 0; column < kStarSpriteWidth; ++column) {
            const int sprite = column / kStarSpriteCell;
            const double u = (column % kStarSpriteCell + 0.5 - kStarSpriteCell / 2) / kSpriteRadiusTexels;
            unsigned char* texel = &image[(static_cast<size_t>(row) * kStarSpriteWidth + column) * 4];
            if (sprite == CoreSprite && InPolygon(u, v, kCoreCorners)) {
                CoreTexel(u, v, texel);
            } else if (sprite == FlareCoreSprite && InPolygon(u, v, kFlareCoreCorners)) {
                texel[0] = texel[1] = texel[2] = texel[3] = 255;
            } else if (sprite == GlowSprite && InPolygon(u, v, kGlowCorners)) {
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = Byte(GlowAlpha(glow, std::min(std::hypot(u, v), 1.0)));
            }
        }
    }
    return image;
}
