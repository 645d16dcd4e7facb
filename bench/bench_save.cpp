// Saving and loading a finished game's record against writing the same bytes raw and durably.
// Goals: SaveData within 1.3 times the raw write+fsync+rename; LoadData under 100 microseconds.
// The files go to DEWFALL_BENCH_DIR, else a folder under the working directory: a disk, so the
// fsyncs cost what they cost in play (a tmpfs would make them free).
#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "ManageData.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using DefaultNamespace::Score;

namespace {

std::filesystem::path benchFolder() {
    if (const char* env = std::getenv("DEWFALL_BENCH_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return std::filesystem::current_path() / "dewfall-bench-saves";
}

// Every collectible, web and spider of the seven levels, all levers and every dialogue.
void finishedGame() {
    Score::Reset();
    Score::CurrentlySelectedLocale = {"ka"};
    Score::location = {12345.678f, -987.25f};
    Score::CurrentLevel = 9;
    Score::NewPlayer = false;
    Score::currentCollectibleAmount = 121;
    Score::currentFragments = 6;
    const int collectibles[] = {14, 17, 25, 35, 26, 4, 0};
    const int webs[] = {8, 15, 18, 20, 22, 15, 10};
    const int spiders[] = {3, 8, 9, 10, 12, 8, 5};
    for (int level = 1; level <= 7; ++level) {
        for (int n = 1; n <= collectibles[level - 1]; ++n) {
            Score::Collectibles.insert(level * 1000 + n);
        }
        for (int n = 1; n <= webs[level - 1]; ++n) {
            Score::SpiderWebs.insert(level * 1000 + 100 + n);
        }
        for (int n = 1; n <= spiders[level - 1]; ++n) {
            Score::Spiders.insert(level * 1000 + 500 + n);
        }
    }
    for (int n = 1; n <= 10; ++n) {
        Score::Levers.insert("lever " + std::to_string(n));
    }
    for (int scene = 1; scene <= 12; ++scene) {
        Score::FinishedDialogues.insert(scene);
    }
}

// One engine and scene for the run: LoadData asks for the active scene's name.
struct Bench {
    Bench() {
        std::filesystem::create_directories(benchFolder());
        dw::setPersistentDataPath(benchFolder());
        dw::Object& o = engine.scenes().createEmpty("Level 7", 9).createObject("Player");
        goMain = &o.addComponent<GoMain>();
        data = &o.addComponent<ManageData>();
        data->script = dw::ComponentRef<GoMain>(goMain);
        finishedGame();
    }
    dw::Engine engine;
    GoMain* goMain;
    ManageData* data;
};

Bench& bench() {
    static Bench b;
    return b;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_SaveData(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        b.data->SaveData();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(std::filesystem::file_size(ManageData::SavePath())));
}

// What a save costs the frame as the game runs it, with the writing on its own thread: one save
// each frame, the thread keeping up or dropping superseded ones.
void BM_SaveDataInTheBackground(benchmark::State& state) {
    Bench& b = bench();
    ManageData::SaveInBackground(true);
    for (auto _ : state) {
        b.data->SaveData();
    }
    ManageData::SaveInBackground(false);
}

// The floor SaveData is measured against: the same bytes, write, fsync, close, rename.
void BM_RawDurableWrite(benchmark::State& state) {
    Bench& b = bench();
    b.data->SaveData();
    const std::string bytes = readFile(ManageData::SavePath());
    const std::string target = (benchFolder() / "Raw.json").string();
    const std::string temp = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadData(benchmark::State& state) {
    Bench& b = bench();
    b.data->SaveData();
    for (auto _ : state) {
        b.data->LoadData();
    }
    if (Score::Collectibles.size() != 121 || Score::SpiderWebs.size() != 108 ||
        Score::Spiders.size() != 55 || Score::Levers.size() != 10 ||
        Score::FinishedDialogues.size() != 12) {
        state.SkipWithError("the loaded record is not the saved one");
    }
}

// The serialisation alone, to tell its cost from the file system's.
void BM_RecordToJson(benchmark::State& state) {
    Bench& b = bench();
    b.data->SaveData();
    const DataToSave record = DataToSave::FromJson(readFile(ManageData::SavePath()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(record.ToJson());
    }
}

// The parse alone: the part of LoadData that is not the file system's nor the sets'.
void BM_RecordFromJson(benchmark::State& state) {
    Bench& b = bench();
    b.data->SaveData();
    const std::string text = readFile(ManageData::SavePath());
    for (auto _ : state) {
        benchmark::DoNotOptimize(DataToSave::FromJson(text));
    }
}

BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_SaveDataInTheBackground)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_RawDurableWrite)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_RecordFromJson)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the usual table, then the medians side by side and the ratio to the raw write.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv) {
    // The disk is shared: interleaving the repetitions of the save and the raw write lets both
    // meet the same moments of contention, so their ratio is fair.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& m = reporter.medians;
    std::printf("\nmedians (us): ");
    for (const auto& [name, us] : m) {
        std::printf("%s %.1f  ", name.c_str(), us);
    }
    std::printf("\n");
    if (m.count("BM_SaveData") && m.count("BM_RawDurableWrite")) {
        std::printf("SaveData / raw durable write = %.2f (goal: at most 1.30)\n",
                    m["BM_SaveData"] / m["BM_RawDurableWrite"]);
    }
    if (m.count("BM_LoadData")) {
        std::printf("LoadData = %.1f us (goal: under 100)\n", m["BM_LoadData"]);
    }
    // Only what the run wrote: the folder may be one the caller named.
    std::error_code ec;
    std::filesystem::remove(benchFolder() / "SaveData.json", ec);
    std::filesystem::remove(benchFolder() / "Raw.json", ec);
    std::filesystem::remove(benchFolder(), ec);
    return 0;
}
