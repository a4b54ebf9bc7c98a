// Measures a screenshot of the scene (binary PPM, as ImageMagick's "ppm:-" writes it).
// AREA, where allowed, is the Moon's area in the shot as "X Y W H" (top-left origin;
// default: the whole shot, as on a single screen).
//   shot_measure disc SHOT.ppm [AREA]
//       lit fraction of the disc, the lit part's centroid (x right, y up, in disc radii),
//       mean and standard deviation of the lit grey, the disc's mean red, and its roughness
//       (mean grey step between neighbouring pixels).
//   shot_measure orient SHOT.ppm MAP.pgm [AREA]
//       correlation of the disc with the near-side map seen as a globe, and with the map
//       mirrored left-right, upside down and turned half round.
//   shot_measure turn SHOT.ppm GLOBE.pgm LIBRATION-LONGITUDE LIBRATION-LATITUDE SCALE
//       the turn of the globe on a single-screen shot: the angle (degrees, counter-clockwise
//       from straight up) at which the north pole stands when the disc is correlated with
//       the whole-globe map (PGM, longitude -180 ... 180 left to right, north at the top)
//       seen with the libration point at the disc's centre; SCALE is the disc's radius
//       against the classic one. Prints "turn ANGLE correlation C upright C0 size S", S
//       being the disc's radius against the classic one that fits the map best at ANGLE.
//   shot_measure turn-near SHOT.ppm GLOBE.pgm LIBRATION-LONGITUDE LIBRATION-LATITUDE SCALE ANGLE
//                          HALF-WIDTH
//       the same turn searched only within HALF-WIDTH degrees of ANGLE; prints
//       "turn ANGLE correlation C" (-180..180).
//   shot_measure ring SHOT.ppm SCALE R0 R1 [ANGLE HALF-WIDTH]
//       mean grey of the pixels between R0 and R1 disc radii from the centre of a
//       single-screen shot (disc radius 38.25/100 of the shorter side times SCALE),
//       optionally only those within HALF-WIDTH degrees of ANGLE (counter-clockwise from
//       the right); prints "grey G pixels N".
//   shot_measure diameters SHOT.ppm [AREA]
//       the drawn disc's width along the area's middle row and height along its middle
//       column ("width height ratio centre-x centre-y", centre in shot pixels): the run of
//       non-sky pixels through the area's centre.
//   shot_measure count SHOT.ppm X0 Y0 X1 Y1 CLASS
//       pixels of a colour class in a rectangle (top-left origin, end exclusive);
//       CLASS: sky, notsky, blue, green, red, white, yellow, marker (magenta).
//   shot_measure extent SHOT.ppm X0 Y0 X1 Y1 CLASS
//       the bounding box "left top right bottom" of those pixels.
//   shot_measure compare SHOT.ppm FROZEN.ppm LEVELS
//       how far a picture lies from a frozen one of the same size: "drawn N over M share S
//       largest L", N being the pixels that differ by more than LEVELS in a channel, M the
//       pixels drawn (not the exact sky colour) in either picture, S = N / M and L the
//       largest difference in a channel.
//   shot_measure text SHOT.ppm X0 Y0 X1 Y1 CLASS TEXT.pbm...
//       for each rendered text (binary PBM, ink where the text is), how well it matches the
//       pixels of CLASS with its top-left corner anywhere in the rectangle: one line
//       "N SCORE X Y" each, SCORE the best overlap over union (1: the same pixels), X Y
//       where it is best.
// The disc is where the scene puts the globe: round, in the middle of the Moon's area,
// with a radius of 38.25/100 of the area's shorter side.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> bytes;
    const unsigned char* at(int x, int y) const {
        return &bytes[(static_cast<size_t>(y) * width + x) * channels];
    }
};

bool ReadToken(FILE* f, std::string& token) {
    token.clear();
    int c = std::fgetc(f);
    while (c != EOF) {
        if (c == '#') {
            while (c != EOF && c != '\n') c = std::fgetc(f);
        } else if (!std::isspace(c)) {
            break;
        }
        c = std::fgetc(f);
    }
    while (c != EOF && !std::isspace(c)) {
        token.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    return !token.empty();
}

// A binary PBM as one channel, 255 where the picture has ink.
bool ReadBitmap(FILE* f, Image& image) {
    std::string w, h;
    if (!ReadToken(f, w) || !ReadToken(f, h)) return false;
    image.channels = 1;
    image.width = std::atoi(w.c_str());
    image.height = std::atoi(h.c_str());
    if (image.width <= 0 || image.height <= 0) return false;
    const size_t rowBytes = (static_cast<size_t>(image.width) + 7) / 8;
    std::vector<unsigned char> row(rowBytes);
    image.bytes.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        if (std::fread(row.data(), 1, rowBytes, f) != rowBytes) return false;
        for (int x = 0; x < image.width; ++x) {
            if (row[x / 8] & (0x80 >> (x % 8))) image.bytes[static_cast<size_t>(y) * image.width + x] = 255;
        }
    }
    return true;
}

bool ReadNetpbm(const char* path, Image& image) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::string magic, w, h, maxval;
    if (ReadToken(f, magic) && magic == "P4") {
        const bool ok = ReadBitmap(f, image);
        std::fclose(f);
        return ok;
    }
    std::rewind(f);
    bool ok = ReadToken(f, magic) && ReadToken(f, w) && ReadToken(f, h) && ReadToken(f, maxval) &&
              (magic == "P6" || magic == "P5") && std::atoi(maxval.c_str()) == 255;
    if (ok) {
        image.channels = magic == "P6" ? 3 : 1;
        image.width = std::atoi(w.c_str());
        image.height = std::atoi(h.c_str());
        image.bytes.resize(static_cast<size_t>(image.width) * image.height * image.channels);
        ok = std::fread(image.bytes.data(), 1, image.bytes.size(), f) == image.bytes.size();
    }
    std::fclose(f);
    return ok;
}

double Grey(const unsigned char* p) { return (p[0] + p[1] + p[2]) / 3.0; }

struct Area {
    int x, y, width, height;
};

struct Disc {
    double cx, cy, r;
};

Disc DiscOf(const Area& area) {
    return Disc{area.x + area.width / 2.0, area.y + area.height / 2.0,
                std::min(area.width, area.height) * 38.25 / 100.0};
}

// Visits the pixels within `fraction` of the disc's radius: f(x, y, nx, ny) with nx to
// the right and ny up, in radii.
template <typename F>
void ForDisc(const Image& image, const Area& area, double fraction, F f) {
    const Disc d = DiscOf(area);
    const int y0 = std::max(0, static_cast<int>(d.cy - d.r) - 1),
              y1 = std::min(image.height, static_cast<int>(d.cy + d.r) + 2);
    const int x0 = std::max(0, static_cast<int>(d.cx - d.r) - 1),
              x1 = std::min(image.width, static_cast<int>(d.cx + d.r) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double nx = (x + 0.5 - d.cx) / d.r, ny = (d.cy - y - 0.5) / d.r;
            if (nx * nx + ny * ny < fraction * fraction) f(x, y, nx, ny);
        }
    }
}

int MeasureDisc(const Image& shot, const Area& area) {
    const double litGrey = 40.0;
    double n = 0, lit = 0, sx = 0, sy = 0, sum = 0, sum2 = 0, red = 0;
    double rough = 0, roughN = 0;
    ForDisc(shot, area, 0.95, [&](int x, int y, double nx, double ny) {
        const double g = Grey(shot.at(x, y));
        n += 1;
        red += shot.at(x, y)[0];
        if (nx * nx + ny * ny < 0.85 * 0.85) {
            rough += std::fabs(g - Grey(shot.at(x + 1, y)));
            roughN += 1;
        }
        if (g > litGrey) {
            lit += 1;
            sx += nx;
            sy += ny;
            sum += g;
            sum2 += g * g;
        }
    });
    const double mean = lit > 0 ? sum / lit : 0;
    const double sd = lit > 0 ? std::sqrt(std::fmax(0.0, sum2 / lit - mean * mean)) : 0;
    std::printf("lit %.4f centroid %.4f %.4f grey %.1f sd %.1f red %.1f rough %.2f\n", lit / n,
                lit > 0 ? sx / lit : 0, lit > 0 ? sy / lit : 0, mean, sd, red / n, rough / roughN);
    return 0;
}

int Orient(const Image& shot, const Image& map, const Area& area) {
    const double pi = 3.14159265358979323846;
    double result[4];
    for (int variant = 0; variant < 4; ++variant) {
        const double sxSign = (variant & 1) ? -1.0 : 1.0, sySign = (variant & 2) ? -1.0 : 1.0;
        double n = 0, a = 0, b = 0, aa = 0, bb = 0, ab = 0;
        ForDisc(shot, area, 0.85, [&](int x, int y, double nx, double ny) {
            const double px = sxSign * nx, py = sySign * ny;
            const double pz = std::sqrt(std::fmax(0.0, 1.0 - px * px - py * py));
            const double longitude = std::atan2(px, pz), latitude = std::asin(py);
            int column = static_cast<int>((longitude / pi + 0.5) * map.width);
            int row = static_cast<int>((0.5 - latitude / pi) * map.height);
            column = column < 0 ? 0 : column >= map.width ? map.width - 1 : column;
            row = row < 0 ? 0 : row >= map.height ? map.height - 1 : row;
            const double s = Grey(shot.at(x, y)), m = map.at(column, row)[0];
            n += 1;
            a += s;
            b += m;
            aa += s * s;
            bb += m * m;
            ab += s * m;
        });
        const double cov = ab / n - (a / n) * (b / n);
        const double va = aa / n - (a / n) * (a / n), vb = bb / n - (b / n) * (b / n);
        result[variant] = va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
    }
    std::printf("upright %.3f mirrored %.3f upside-down %.3f turned %.3f\n", result[0], result[1], result[2],
                result[3]);
    return 0;
}

// The grey of the map at a view-frame direction (x right, y up, z towards the viewer) of a
// globe whose north pole stands `turn` counter-clockwise from up and whose point
// (longitude, latitude) lies at the disc's centre; all angles in radians.
double MapGreyAt(const Image& map, double x, double y, double z, double turn, double longitude,
                 double latitude) {
    // Undo the turn about the view axis, then the libration: Rx(-latitude), Ry(longitude).
    const double ct = std::cos(turn), st = std::sin(turn);
    const double x1 = ct * x + st * y, y1 = -st * x + ct * y, z1 = z;
    const double cb = std::cos(latitude), sb = std::sin(latitude);
    const double y2 = cb * y1 + sb * z1, z2 = -sb * y1 + cb * z1;
    const double cl = std::cos(longitude), sl = std::sin(longitude);
    const double bx = cl * x1 + sl * z2, bz = -sl * x1 + cl * z2;
    const double pi = 3.14159265358979323846;
    const double lon = std::atan2(bx, bz), lat = std::asin(std::fmax(-1.0, std::fmin(1.0, y2)));
    int column = static_cast<int>((lon / pi + 1.0) * 0.5 * map.width);
    int row = static_cast<int>((0.5 - lat / pi) * map.height);
    column = std::min(std::max(column, 0), map.width - 1);
    row = std::min(std::max(row, 0), map.height - 1);
    return map.at(column, row)[0];
}

struct Sample {
    double grey, x, y, z;
};

// Correlation of the shot's samples with the map seen at a turn.
double TurnCorrelation(const std::vector<Sample>& samples, const Image& map, double turn, double longitude,
                       double latitude) {
    double a = 0, b = 0, aa = 0, bb = 0, ab = 0;
    for (const Sample& s : samples) {
        const double m = MapGreyAt(map, s.x, s.y, s.z, turn, longitude, latitude);
        a += s.grey;
        b += m;
        aa += s.grey * s.grey;
        bb += m * m;
        ab += s.grey * m;
    }
    const double n = static_cast<double>(samples.size());
    const double cov = ab / n - (a / n) * (b / n);
    const double va = aa / n - (a / n) * (a / n), vb = bb / n - (b / n) * (b / n);
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

// The shot's pixels within 0.85 of a disc of `r` pixels in the middle, every second one,
// as directions from the globe's centre.
std::vector<Sample> DiscSamples(const Image& shot, double r) {
    const Disc d = DiscOf(Area{0, 0, shot.width, shot.height});
    std::vector<Sample> samples;
    for (int y = std::max(0, static_cast<int>(d.cy - r)); y < std::min<double>(shot.height, d.cy + r);
         y += 2) {
        for (int x = std::max(0, static_cast<int>(d.cx - r)); x < std::min<double>(shot.width, d.cx + r);
             x += 2) {
            const double nx = (x + 0.5 - d.cx) / r, ny = (d.cy - y - 0.5) / r;
            if (nx * nx + ny * ny >= 0.85 * 0.85) continue;
            samples.push_back(Sample{Grey(shot.at(x, y)), nx, ny, std::sqrt(1.0 - nx * nx - ny * ny)});
        }
    }
    return samples;
}

// The turn (degrees) whose view of the map correlates best with the samples: whole degrees
// within `halfWidth` of `around`, then tenths about the best.
double BestTurn(const std::vector<Sample>& samples, const Image& map, double longitude, double latitude,
                double around, int halfWidth, double* correlation) {
    const double degree = 3.14159265358979323846 / 180.0;
    double best = 0, bestCorrelation = -2;
    for (int step = -halfWidth; step < halfWidth; ++step) {
        const double angle = std::round(around) + step;
        const double c = TurnCorrelation(samples, map, angle * degree, longitude * degree, latitude * degree);
        if (c > bestCorrelation) bestCorrelation = c, best = angle;
    }
    const double coarse = best;
    for (int step = -10; step <= 10; ++step) {
        const double angle = coarse + step * 0.1;
        const double c = TurnCorrelation(samples, map, angle * degree, longitude * degree, latitude * degree);
        if (c > bestCorrelation) bestCorrelation = c, best = angle;
    }
    *correlation = bestCorrelation;
    return std::remainder(best, 360.0);
}

int MeasureTurnNear(const Image& shot, const Image& map, double longitude, double latitude, double scale,
                    double around, int halfWidth) {
    const double classic = DiscOf(Area{0, 0, shot.width, shot.height}).r;
    double correlation = 0;
    const double best = BestTurn(DiscSamples(shot, classic * scale), map, longitude, latitude, around,
                                 halfWidth, &correlation);
    std::printf("turn %.1f correlation %.3f\n", best, correlation);
    return 0;
}

int MeasureTurn(const Image& shot, const Image& map, double longitude, double latitude, double scale) {
    const double degree = 3.14159265358979323846 / 180.0;
    const double classic = DiscOf(Area{0, 0, shot.width, shot.height}).r;
    const std::vector<Sample> samples = DiscSamples(shot, classic * scale);
    double bestCorrelation = -2;
    const double best = BestTurn(samples, map, longitude, latitude, 0.0, 180, &bestCorrelation);
    // The disc's size that fits the map best at that turn, against the classic size.
    double size = 0, sizeCorrelation = -2;
    for (int step = 0; step <= 100; ++step) {
        const double k = 0.9 + step * 0.002;
        const double c = TurnCorrelation(DiscSamples(shot, classic * k), map, best * degree,
                                         longitude * degree, latitude * degree);
        if (c > sizeCorrelation) sizeCorrelation = c, size = k;
    }
    std::printf("turn %.1f correlation %.3f upright %.3f size %.3f\n", best, bestCorrelation,
                TurnCorrelation(samples, map, 0.0, 0.0, 0.0), size);
    return 0;
}

int MeasureRing(const Image& shot, double scale, double r0, double r1, double angle, double halfWidth) {
    const double pi = 3.14159265358979323846;
    const Disc d = DiscOf(Area{0, 0, shot.width, shot.height});
    const double r = d.r * scale;
    double sum = 0;
    long n = 0;
    for (int y = std::max(0, static_cast<int>(d.cy - r * r1) - 1);
         y < std::min(shot.height, static_cast<int>(d.cy + r * r1) + 2); ++y) {
        for (int x = std::max(0, static_cast<int>(d.cx - r * r1) - 1);
             x < std::min(shot.width, static_cast<int>(d.cx + r * r1) + 2); ++x) {
            const double nx = (x + 0.5 - d.cx) / r, ny = (d.cy - y - 0.5) / r;
            const double rho = std::sqrt(nx * nx + ny * ny);
            if (rho < r0 || rho >= r1) continue;
            const double off = std::remainder(std::atan2(ny, nx) * 180.0 / pi - angle, 360.0);
            if (std::fabs(off) > halfWidth) continue;
            sum += Grey(shot.at(x, y));
            ++n;
        }
    }
    std::printf("grey %.1f pixels %ld\n", n > 0 ? sum / n : 0.0, n);
    return 0;
}

bool InClass(const unsigned char* p, const char* name) {
    const int r = p[0], g = p[1], b = p[2];
    if (!std::strcmp(name, "sky")) return std::abs(r - 5) + std::abs(g - 10) + std::abs(b - 30) < 8;
    if (!std::strcmp(name, "notsky")) return std::abs(r - 5) + std::abs(g - 10) + std::abs(b - 30) > 30;
    if (!std::strcmp(name, "blue")) return r > 70 && b - r > 25 && std::abs(r - g) < 20;
    if (!std::strcmp(name, "green")) return r > 70 && g - r > 20 && g - b > 15;
    if (!std::strcmp(name, "red")) return r > 110 && g < 60 && b < 70;
    if (!std::strcmp(name, "white")) return r > 150 && std::abs(r - g) < 15 && std::abs(b - r) < 25;
    if (!std::strcmp(name, "yellow")) return r > 100 && std::abs(r - g) < 20 && r - b > 40;
    if (!std::strcmp(name, "marker")) return r > 240 && g < 16 && b > 240;  // the tests' magenta root window
    std::fprintf(stderr, "unknown class %s\n", name);
    std::exit(2);
}

int Count(const Image& shot, int x0, int y0, int x1, int y1, const char* name, bool extent) {
    long count = 0;
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x) {
            if (!InClass(shot.at(x, y), name)) continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (extent) {
        std::printf("%d %d %d %d\n", left, top, right, bottom);
    } else {
        std::printf("%ld\n", count);
    }
    return 0;
}

// Pixels of the disc from the centre outwards along (dx, dy), until three in a row are
// sky or the shot ends.
int RunFromCentre(const Image& shot, int cx, int cy, int dx, int dy) {
    int length = 0, gap = 0;
    for (int x = cx + dx, y = cy + dy; x >= 0 && y >= 0 && x < shot.width && y < shot.height;
         x += dx, y += dy) {
        if (InClass(shot.at(x, y), "notsky")) {
            length += gap + 1;
            gap = 0;
        } else if (++gap == 3) {
            break;
        }
    }
    return length;
}

int Diameters(const Image& shot, const Area& area) {
    const int cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    if (!InClass(shot.at(cx, cy), "notsky")) {
        std::printf("0 0 0 %d %d\n", cx, cy);
        return 0;
    }
    const int left = RunFromCentre(shot, cx, cy, -1, 0), right = RunFromCentre(shot, cx, cy, 1, 0);
    const int up = RunFromCentre(shot, cx, cy, 0, -1), down = RunFromCentre(shot, cx, cy, 0, 1);
    const int width = left + right + 1, height = up + down + 1;
    std::printf("%d %d %.4f %.1f %.1f\n", width, height, static_cast<double>(width) / height,
                cx + (right - left) / 2.0, cy + (down - up) / 2.0);
    return 0;
}

// How well a rendered text (ink 255) matches the pixels of a colour class in the shot with
// its top-left corner anywhere in the rectangle: the best overlap over union of the two
// sets of pixels within the text's box, and where it is.
struct TextMatch {
    double score;
    int x, y;
};

TextMatch MatchText(const Image& shot, const Image& text, int x0, int y0, int x1, int y1, const char* name) {
    // Class membership once, for the rectangle grown by the text's size.
    const int right = std::min(shot.width, x1 + text.width), bottom = std::min(shot.height, y1 + text.height);
    const int left = std::max(0, x0), top = std::max(0, y0);
    std::vector<unsigned char> inClass(static_cast<size_t>(shot.width) * shot.height, 0);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            inClass[static_cast<size_t>(y) * shot.width + x] = InClass(shot.at(x, y), name);
    }
    long ink = 0;
    for (unsigned char v : text.bytes) ink += v != 0;
    TextMatch best = {-1.0, 0, 0};
    for (int y = top; y + text.height <= bottom; ++y) {
        for (int x = left; x + text.width <= right; ++x) {
            long both = 0, shotOnly = 0;
            for (int ty = 0; ty < text.height; ++ty) {
                const unsigned char* row = &inClass[static_cast<size_t>(y + ty) * shot.width + x];
                const unsigned char* glyphs = &text.bytes[static_cast<size_t>(ty) * text.width];
                for (int tx = 0; tx < text.width; ++tx) {
                    if (row[tx]) {
                        if (glyphs[tx])
                            ++both;
                        else
                            ++shotOnly;
                    }
                }
            }
            const double score = ink + shotOnly > 0 ? static_cast<double>(both) / (ink + shotOnly) : 0.0;
            if (score > best.score) best = TextMatch{score, x, y};
        }
    }
    return best;
}

int Compare(const Image& shot, const Image& frozen, int levels) {
    if (frozen.channels != 3 || frozen.width != shot.width || frozen.height != shot.height) {
        std::fprintf(stderr, "the pictures differ in size\n");
        return 2;
    }
    const unsigned char sky[3] = {5, 10, 30};
    long drawn = 0, over = 0;
    int largest = 0;
    for (size_t j = 0; j < shot.bytes.size(); j += 3) {
        const unsigned char* a = &shot.bytes[j];
        const unsigned char* b = &frozen.bytes[j];
        int difference = 0;
        bool isSky = true;
        for (int c = 0; c < 3; ++c) {
            difference = std::max(difference, std::abs(a[c] - b[c]));
            isSky = isSky && a[c] == sky[c] && b[c] == sky[c];
        }
        drawn += isSky ? 0 : 1;
        over += difference > levels ? 1 : 0;
        largest = std::max(largest, difference);
    }
    std::printf("drawn %ld over %ld share %.5f largest %d\n", drawn, over,
                drawn > 0 ? static_cast<double>(over) / drawn : 0.0, largest);
    return 0;
}

// The optional AREA arguments from argv[first] on; the whole shot without them.
bool ReadArea(const Image& shot, int argc, char** argv, int first, Area* area) {
    *area = Area{0, 0, shot.width, shot.height};
    if (argc == first) return true;
    if (argc != first + 4) return false;
    *area = Area{std::atoi(argv[first]), std::atoi(argv[first + 1]), std::atoi(argv[first + 2]),
                 std::atoi(argv[first + 3])};
    return area->x >= 0 && area->y >= 0 && area->width > 0 && area->height > 0 &&
           area->x + area->width <= shot.width && area->y + area->height <= shot.height;
}

}  // namespace

int main(int argc, char** argv) {
    Image shot;
    if (argc < 3 || !ReadNetpbm(argv[2], shot) || shot.channels != 3) {
        std::fprintf(stderr,
                     "usage: shot_measure "
                     "disc|orient|turn|turn-near|ring|diameters|count|extent|compare|text SHOT.ppm ...\n");
        return 2;
    }
    const std::string command = argv[1];
    Area area;
    if (command == "disc" && ReadArea(shot, argc, argv, 3, &area)) return MeasureDisc(shot, area);
    if (command == "diameters" && ReadArea(shot, argc, argv, 3, &area)) return Diameters(shot, area);
    if (command == "orient" && argc >= 4 && ReadArea(shot, argc, argv, 4, &area)) {
        Image map;
        if (!ReadNetpbm(argv[3], map) || map.channels != 1) return 2;
        return Orient(shot, map, area);
    }
    if (command == "turn" && argc == 7) {
        Image map;
        if (!ReadNetpbm(argv[3], map) || map.channels != 1) return 2;
        return MeasureTurn(shot, map, std::atof(argv[4]), std::atof(argv[5]), std::atof(argv[6]));
    }
    if (command == "turn-near" && argc == 9) {
        Image map;
        if (!ReadNetpbm(argv[3], map) || map.channels != 1) return 2;
        return MeasureTurnNear(shot, map, std::atof(argv[4]), std::atof(argv[5]), std::atof(argv[6]),
                               std::atof(argv[7]), std::atoi(argv[8]));
    }
    if (command == "ring" && (argc == 6 || argc == 8)) {
        return MeasureRing(shot, std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]),
                           argc == 8 ? std::atof(argv[6]) : 0.0, argc == 8 ? std::atof(argv[7]) : 180.0);
    }
    if (command == "compare" && argc == 5) {
        Image frozen;
        if (!ReadNetpbm(argv[3], frozen)) return 2;
        return Compare(shot, frozen, std::atoi(argv[4]));
    }
    if (command == "text" && argc >= 9) {
        for (int i = 8; i < argc; ++i) {
            Image text;
            if (!ReadNetpbm(argv[i], text) || text.channels != 1) return 2;
            const TextMatch m = MatchText(shot, text, std::atoi(argv[3]), std::atoi(argv[4]),
                                          std::atoi(argv[5]), std::atoi(argv[6]), argv[7]);
            std::printf("%d %.4f %d %d\n", i - 8, m.score, m.x, m.y);
        }
        return 0;
    }
    if ((command == "count" || command == "extent") && argc == 8) {
        return Count(shot, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                     argv[7], command == "extent");
    }
    std::fprintf(stderr, "bad arguments\n");
    return 2;
}
