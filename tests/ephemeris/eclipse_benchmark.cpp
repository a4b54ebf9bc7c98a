// Cost of the lunar-eclipse functions: the eclipses' own Moon and Sun, the shadow of an
// instant, the shading frame, the sunlight of one point of the Moon (where the Moon is in full
// light, in the penumbra, in the umbra), an eclipse's circumstances and the search of the next
// eclipse.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ephemeris/angles.h"
#include "ephemeris/lunar_eclipse.h"
#include "ephemeris/moon_position_precise.h"
#include "ephemeris/sun_position_precise.h"
#include "ephemeris/time_scale.h"

namespace {

double Day(int year, int month, int day, int hour, int minute) {
    const DateTimeRecord r = {static_cast<double>(year),
                              static_cast<double>(month),
                              static_cast<double>(day),
                              static_cast<double>(hour),
                              static_cast<double>(minute),
                              0,
                              0};
    return DayNumber(r);
}

void PreciseMoon(benchmark::State& state) {
    double t = Day(2025, 9, 7, 16, 0);
    for (auto _ : state) {
        t += 1e-4;
        benchmark::DoNotOptimize(PreciseMoonPlaceAt(t));
    }
}

void PreciseSun(benchmark::State& state) {
    double t = Day(2025, 9, 7, 16, 0);
    for (auto _ : state) {
        t += 1e-4;
        benchmark::DoNotOptimize(PreciseSunPlaceAt(t));
    }
}

void ShadowOfAnInstant(benchmark::State& state) {
    double t = Day(2025, 9, 7, 16, 0);
    for (auto _ : state) {
        t += 1e-4;
        benchmark::DoNotOptimize(EarthShadowAt(t));
    }
}

void ShadingFrame(benchmark::State& state) {
    const EclipseInputs in = EclipseInputsAt(Day(2025, 9, 7, 17, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(EclipseShadingFrameFrom(in));
    }
}

// Body-frame directions of the near side, 64 x 64 in longitude and latitude.
std::vector<double> NearSide() {
    std::vector<double> points;
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 64; ++j) {
            const double longitude = (-88 + 176.0 * i / 63) * kRadiansPerDegree;
            const double latitude = (-88 + 176.0 * j / 63) * kRadiansPerDegree;
            points.push_back(std::cos(latitude) * std::sin(longitude));
            points.push_back(std::sin(latitude));
            points.push_back(std::cos(latitude) * std::cos(longitude));
        }
    }
    return points;
}

// Per point of the near side: range 0 a full Moon without eclipse, 1 a penumbral eclipse
// (every point in the penumbra), 2 the middle of a total eclipse (every point in the umbra).
void SunlightOfAPoint(benchmark::State& state) {
    const double instants[3] = {Day(2025, 10, 7, 3, 48), Day(2020, 1, 10, 19, 10), Day(2025, 9, 7, 18, 12)};
    const EclipseShadingFrame f = EclipseShadingFrameFrom(EclipseInputsAt(instants[state.range(0)]));
    const std::vector<double> points = NearSide();
    const size_t count = points.size() / 3;
    for (auto _ : state) {
        double sum = 0;
        for (size_t i = 0; i < count; ++i) {
            sum += SunlightFractionAt(f, points[3 * i], points[3 * i + 1], points[3 * i + 2]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}

void EclipseCircumstances(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LunarEclipseAtFullMoon(Day(2025, 9, 7, 18, 0)));
    }
}

void NextEclipse(benchmark::State& state) {
    const LunarEclipseRecord first = SearchLunarEclipse(Day(2025, 1, 1, 0, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(NextLunarEclipse(first));
    }
}

BENCHMARK(PreciseMoon)->Unit(benchmark::kMicrosecond);
BENCHMARK(PreciseSun)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShadowOfAnInstant)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShadingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SunlightOfAPoint)->ArgName("phase")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(EclipseCircumstances)->Unit(benchmark::kMicrosecond);
BENCHMARK(NextEclipse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
