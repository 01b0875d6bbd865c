/*
 * Forks a child that saves without pause, kills it after a random delay of at most 6 ms, and then
 * reads the save file from the parent. All 300 rounds share one data folder, so each child carries
 * on from the count the last one left, and that count must not go down between rounds. Some kills
 * must also leave a temporary file behind, or the run would not have tested an interrupted write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "game/data/LoadSaveService.h"
#include "game/save/SaveTestSupport.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
using test::SavePath;

// Saves a growing counter until killed; never returns.
[[noreturn]] void SaveForever() {
    LoadSaveService service;
    service.Load();
    for (;;) {
        auto& stats = service.UserData().StatsUserData;
        stats.CountRubies += 1;
        // A long-ish document so that a kill lands inside a write now and then.
        MemonData memon;
        memon.Number = stats.CountRubies;
        auto& memons = service.UserData().MemonData.HasMemons;
        memons.push_back(memon);
        if (memons.size() > 200) memons.erase(memons.begin());
        service.Save();
    }
}

TEST(SaveCrash, AKillAtAnyMomentLeavesAFileThatLoads) {
    GameHarness harness;
    {
        // Loading in an empty folder writes the first save, so a child killed before its own first
        // save still leaves a file to read.
        LoadSaveService first;
        first.Load();
    }
    std::mt19937 draw(20240601);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    int lastCount = 0;
    int killedMidWrite = 0;  // a temporary file left behind: the kill landed inside a save
    for (int run = 0; run < 300; ++run) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        usleep(static_cast<useconds_t>(delayMicros(draw)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (std::filesystem::exists(SavePath(".tmp"))) ++killedMidWrite;
        auto result = LoadSaveService::ReadFile(SavePath());
        ASSERT_EQ(result.status, LoadSaveService::ReadResult::Status::Loaded)
            << "run " << run << ": " << result.error;
        EXPECT_TRUE(result.wrongTypedKeys.empty());
        int count = result.data->StatsUserData.CountRubies;
        // Equal counts pass, because a kill may land before the child finishes a single save.
        ASSERT_GE(count, lastCount) << "run " << run << ": a finished save was lost";
        lastCount = count;
    }
    EXPECT_GT(lastCount, 0);
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a save";
    std::printf("%d of 300 kills landed inside a save\n", killedMidWrite);
}

}  // namespace
}  // namespace nk
