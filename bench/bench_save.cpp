// Save and load of the save file: a large save (200 memons, 50 bottles, 30 offers) and the default one.
// Goal on the development machine: a save with its sync at most 2 ms, a load at most 1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

// Builds the same records on every call: each field is a constant or follows from the loop index,
// and the generator is seeded first so any draw made while records are constructed repeats too.
// Callers build it before their timed loop, so its cost stays out of the figures.
UserData LargeSave() {
    Random::InitState(11);
    UserData data;
    // Two-byte UTF-8 letters, quotes and a backslash, so the JSON writer and parser also meet
    // characters that need escaping.
    data.StatsUserData.UserName = "Ночной \"страж\" \\ 42";
    for (int i = 0; i < 200; ++i) {
        MemonData memon;
        // Numbers run 1 to 40 and start over (i = 39 gives 40, i = 40 gives 1), so each one occurs
        // five times among the 200.
        memon.Number = i % 40 + 1;
        // Too large for 32 bits, so the times need a 64-bit field.
        memon.TimeCreated = 63850000000 + i * 97;
        memon.NumberTier = i % 5 + 1;
        memon.Defense = 10 + i;
        memon.Hp = 200 + 3 * i;
        memon.Dps = 5 + i % 17;
        data.MemonData.HasMemons.push_back(memon);
    }
    for (int i = 0; i < 50; ++i) {
        BottleData bottle;
        bottle.TimeCreated = 63850000000 + i * 311;
        bottle.NumberTier = i % 4 + 1;
        bottle.AlreadyReduceTimeAds = i % 3 == 0;
        bottle.CombatMemonData = CombatMemonData{i, 100 + i, 7};
        data.MemonData.HasBottles.push_back(bottle);
    }
    // Must follow the memon loop: begin() + 10 is only valid once the list holds at least ten
    // entries.
    data.MemonData.CombatTeam.assign(data.MemonData.HasMemons.begin(), data.MemonData.HasMemons.begin() + 10);
    for (int i = 0; i < 30; ++i)
        data.OffersGroupUserData.OffersUserData.push_back(
            OfferUserData{"offer_product_" + std::to_string(i), i % 2 == 0, 63850000000 + i, i % 5 == 0});
    for (int i = 1; i <= 19; ++i) data.StatsUserData.HasTalents.push_back(i);
    return data;
}

// A data folder on the same disk as the working folder (not a memory file system).
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::current_path() / "nk-bench-save-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in the string's own buffer, so pattern holds
        // the real path afterwards. If it fails, a fixed name in the temp folder is used, which
        // create_directories then makes or accepts as it stands.
        if (!mkdtemp(pattern.data())) pattern = (fs::temp_directory_path() / "nk-bench-save").string();
        _path = pattern;
        fs::create_directories(_path);
        Platform::SetDataDir(_path);
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the program.
        fs::remove_all(_path, ec);
    }

private:
    fs::path _path;
};

// The folder is declared before the service, so the data directory is set when the service is
// constructed and removed only after the service is gone.
void Save(benchmark::State& state, UserData data) {
    BenchFolder folder;
    LoadSaveService service;
    service.SetUserData(std::move(data));
    // One untimed save first, so the timed ones all run with an earlier save already made.
    service.Save();
    for (auto _ : state) service.Save();
    state.counters["bytes"] = static_cast<double>(fs::file_size(LoadSaveService::FilePath()));
}

void Load(benchmark::State& state, UserData data) {
    BenchFolder folder;
    LoadSaveService service;
    service.SetUserData(std::move(data));
    // Written once outside the timing; every iteration then loads this same save.
    service.Save();
    for (auto _ : state) {
        service.Load();
        benchmark::DoNotOptimize(service.UserData());
    }
}

// The work without the disk: JSON and wrapper only.
void Encode(benchmark::State& state, UserData data) {
    for (auto _ : state) benchmark::DoNotOptimize(SaveFileFormat::Wrap(UserDataJson::Serialize(data)));
}

void Decode(benchmark::State& state, UserData data) {
    // Encoded once up front, so the loop times only unwrapping and parsing.
    const std::string bytes = SaveFileFormat::Wrap(UserDataJson::Serialize(data));
    for (auto _ : state) {
        std::string error;
        auto document = SaveFileFormat::Unwrap(bytes, error);
        benchmark::DoNotOptimize(UserDataJson::Parse(*document));
    }
}

void BM_SaveLarge(benchmark::State& state) {
    Save(state, LargeSave());
}
void BM_SaveDefault(benchmark::State& state) {
    Save(state, UserData{});
}
void BM_LoadLarge(benchmark::State& state) {
    Load(state, LargeSave());
}
void BM_LoadDefault(benchmark::State& state) {
    Load(state, UserData{});
}
void BM_EncodeLarge(benchmark::State& state) {
    Encode(state, LargeSave());
}
void BM_DecodeLarge(benchmark::State& state) {
    Decode(state, LargeSave());
}

BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeLarge)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
