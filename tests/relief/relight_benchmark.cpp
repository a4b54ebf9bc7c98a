// Figures of the sky view's relight (not a test): one relight of the whole map at the
// texture's sizes (4096 wide: 2048 texels across the near side; 2048 wide: 1024 across),
// a quarter Moon and a crescent, grey and during an eclipse; the cache's load; its memory;
// and the air's colours over the globe's vertices, the air's whole cost (the relight does
// none of it, nor of the sky's light, which the globe pass adds).
//   build/host/bin/relight_benchmark
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "moon_light_fixture.h"
#include "scene/air_colours.h"
#include "scene/globe_mesh.h"

namespace {

RelightLight LightOf(int which) {
    // 0: first quarter; 1: a crescent (phase angle 140); 2: a total eclipse.
    RelightLight light = RelightLightFrom(which == 0   ? Record(0.0, 1.0, 4.0, -3.0)
                                          : which == 1 ? Record(320.0, 1.0, 4.0, -3.0)
                                                       : Record(90.2, 0.1, -3.0, 2.0));
    if (which == 2) {
        light.eclipse.active = true;
        for (int i = 0; i < 3; ++i) light.eclipse.axis[i] = -light.view[i];
        light.eclipse.umbraRadius = 0.72;
        light.eclipse.penumbraRadius = 1.28;
        FillEclipseLight(light.eclipse);
    }
    return light;
}

void BM_Relight(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const RelightLight light = LightOf(static_cast<int>(state.range(1)));
    const ReliefCache& cache = ShippedCache();
    const std::vector<uint8_t>& albedo = MoonAlbedo(width);
    std::vector<uint8_t> out(albedo.size() * RelightChannels(light));
    RelightTarget target;
    target.albedo = albedo.data();
    target.width = width;
    target.height = width / 2;
    target.pixels = out.data();
    for (auto _ : state) {
        RelightRows(cache, light, target, 0, target.height);
        benchmark::DoNotOptimize(out.data());
    }
    long written = 0;
    for (int r = 0; r < target.height; ++r) {
        int first = 0, count = 0;
        RelitSpan(light, width, target.height, r, first, count);
        written += count;
    }
    state.counters["texels_written"] = static_cast<double>(written);
    state.counters["output_MB"] = out.size() / 1e6;
}
BENCHMARK(BM_Relight)
    ->ArgNames({"width", "light"})
    ->Args({4096, 0})
    ->Args({4096, 1})
    ->Args({4096, 2})
    ->Args({2048, 0})
    ->Args({2048, 1})
    ->Args({2048, 2})
    ->Unit(benchmark::kMillisecond);

// Reading the relief file and building the cache, as the saver would at start.
void BM_LoadReliefCache(benchmark::State& state) {
    const std::string path = ShippedReliefPath();
    size_t bytes = 0;
    for (auto _ : state) {
        ReliefCache cache;
        benchmark::DoNotOptimize(LoadReliefCache(path.c_str(), cache));
        bytes = ReliefCacheBytes(cache);
    }
    state.counters["cache_MB"] = bytes / 1e6;
}
BENCHMARK(BM_LoadReliefCache)->Unit(benchmark::kMillisecond);

// The limb's opacities for the sky view's globe (128 x 64 cells), without and with the
// air's colour of a Moon rising at 2 degrees: what the globe pass works out when the turn
// or the height moves.
void BM_ColourByAir(benchmark::State& state) {
    GlobeMesh mesh;
    BuildGlobeMesh(mesh, 128, 64);
    const GlobeTurn turn = {20.0, -3.0, 5.0};
    std::vector<float> colours;
    for (auto _ : state) {
        FillLimbColours(mesh, turn, 1.0f, colours);
        if (state.range(0)) ColourByAir(mesh, turn, 2.0, 0.259, colours);
        benchmark::DoNotOptimize(colours.data());
    }
}
BENCHMARK(BM_ColourByAir)->ArgName("air")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
