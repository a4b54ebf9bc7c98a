// Cost of one moon ephemeris computation: the first of a local date, and the steady state of
// computations 128 ms apart through a local day. Each without a cache (every series evaluated
// afresh, cache:0) and with the caller's date cache and its series memo (cache:1), without and
// with the Moon's physical ephemeris (physical:0 / physical:1). The scene runs cache:1 with
// the physical ephemeris.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/time_scale.h"

namespace {

DateTimeRecord UtcOf(double unixSeconds) {
    const double whole = std::floor(unixSeconds);
    DateTimeRecord r = UtcRecordFromUnixSeconds(static_cast<long long>(whole));
    r.second += unixSeconds - whole;
    return r;
}

const double kStart = 1129118400.0;  // 2005-10-12 12:00:00 UT
const double kZone = 4;
const ObserverPlaceRecord kMoscow = {55.75, 37.62};

// Runs `state`'s iterations at the instants `next` gives, as its arguments ask.
template <typename NextInstant>
void Run(benchmark::State& state, NextInstant next) {
    const bool cached = state.range(0) != 0;
    const EphemerisParts parts = state.range(1) != 0 ? EphemerisWithPhysical : EphemerisWithoutPhysical;
    EphemerisDateCache cache = {};
    EphemerisDateCache* const cacheOrNone = cached ? &cache : nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeMoonEphemeris(UtcOf(next()), kZone, kMoscow, cacheOrNone, parts));
    }
}

void FirstUpdateOfDate(benchmark::State& state) {
    double t = kStart;
    Run(state, [&t] {
        t += 86400;  // a new local date every time
        return t;
    });
}

// From local midnight (20:00 UT at +4 h) through the local day, then round again.
const double kMidnight = kStart + 8 * 3600;

void SteadyState(benchmark::State& state) {
    double t = kMidnight;
    Run(state, [&t] {
        t += 0.128;
        if (t >= kMidnight + 86400) t = kMidnight;
        return t;
    });
}

BENCHMARK(FirstUpdateOfDate)
    ->ArgNames({"cache", "physical"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SteadyState)
    ->ArgNames({"cache", "physical"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
