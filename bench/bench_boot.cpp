// A headless start to the title, as a player starts the program: exec to exit, the dynamic loader
// included (before the render front end and libcurl were opened on demand, mapping their
// libraries was most of it). Goal on the development machine: a median of at most 30 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace nk {
namespace {
namespace fs = std::filesystem;

void HeadlessBootToTitle(benchmark::State& state) {
    std::error_code ec;
    // The program built beside this one, never one found on a search path.
    const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path() / "nightkeep";
    if (ec || !fs::exists(bin)) {
        state.SkipWithError("nightkeep is not built beside nk_bench");
        return;
    }
    const fs::path data = fs::temp_directory_path() / "nk-bench-boot";
    fs::create_directories(data, ec);
    std::vector<std::string> words = {bin.string(), "--headless", "--seconds", "0", "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto boot = [&] {
        pid_t pid = 0;
        int status = 0;
        return posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ) == 0 &&
               waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // A returning player's start: the save and the log exist, the files are in the page cache.
    if (!boot()) state.SkipWithError("nightkeep did not boot");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!boot()) {
            state.SkipWithError("nightkeep did not boot");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
}
// Separate starts, so that the median is of single boots.
BENCHMARK(HeadlessBootToTitle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace nk
