// Cost of one moon ephemeris computation: the first of a local date, and the steady state of
// computations 128 ms apart through a local day. Each in three modes (plain evaluation, with
// the series memo, with the memo and a date cache), without and with the Moon's physical
// ephemeris (physical:0 / physical:1). SteadyStateOfTheRecords is the same steady state
// through UpdateMoonStateAt, the wrapper that fills MoonState and MoonPhysical (memo, its
// own date cache and the physical ephemeris, as the scene runs it).
#include <benchmark/benchmark.h>

#include <cmath>

#include "ephemeris/moon_ephemeris.h"
#include "ephemeris/moon_state.h"
#include "ephemeris/nutation.h"
#include "ephemeris/time_scale.h"

namespace {

enum Mode { Plain = 0, Memo = 1, MemoAndCache = 2 };

DateTimeRecord UtcOf(double unixSeconds) {
    const double whole = std::floor(unixSeconds);
    DateTimeRecord r = UtcRecordFromUnixSeconds(static_cast<long long>(whole));
    r.second += unixSeconds - whole;
    return r;
}

const double kStart = 1129118400.0;  // 2005-10-12 12:00:00 UT
const double kZone = 4;
const ObserverPlaceRecord kMoscow = {55.75, 37.62};

// Runs `state`'s iterations at the instants `next` gives, in the mode of its arguments.
template <typename NextInstant>
void Run(benchmark::State& state, NextInstant next) {
    const int mode = static_cast<int>(state.range(0));
    const EphemerisParts parts = state.range(1) != 0 ? EphemerisWithPhysical : EphemerisWithoutPhysical;
    SetSeriesMemo(mode != Plain);
    EphemerisDateCache cache = {};
    EphemerisDateCache* const cacheOrNone = mode == MemoAndCache ? &cache : nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeMoonEphemeris(UtcOf(next()), kZone, kMoscow, cacheOrNone, parts));
    }
    SetSeriesMemo(true);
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

double NextSteadyInstant(double t) {
    t += 0.128;
    return t >= kMidnight + 86400 ? kMidnight : t;
}

void SteadyState(benchmark::State& state) {
    double t = kMidnight;
    Run(state, [&t] { return t = NextSteadyInstant(t); });
}

void SteadyStateOfTheRecords(benchmark::State& state) {
    ObserverPlace = kMoscow;
    double t = kMidnight;
    for (auto _ : state) {
        t = NextSteadyInstant(t);
        benchmark::DoNotOptimize(UpdateMoonStateAt(UtcOf(t), kZone));
    }
}

BENCHMARK(FirstUpdateOfDate)
    ->ArgNames({"mode", "physical"})
    ->ArgsProduct({{Plain, Memo, MemoAndCache}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SteadyState)
    ->ArgNames({"mode", "physical"})
    ->ArgsProduct({{Plain, Memo, MemoAndCache}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SteadyStateOfTheRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
