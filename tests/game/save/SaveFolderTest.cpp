/*
 * Puts the data folder into states where saving cannot work and checks what the service logs,
 * counts and leaves on disk. The service repeats its attempt at every save but logs an unchanged
 * failure once, so the tests compare the number of errors with the counters from Writes(). Where
 * file permissions matter, the body runs in a forked child without root rights and sends its
 * findings back as text. The last test walks through the possible starting states of the folder
 * and checks which source the load reports.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SaveFileFormat.h"
#include "game/save/SaveTestSupport.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
namespace fs = std::filesystem;
using test::ReadBytes;
using test::SavePath;
using test::WriteBytes;
using Outcome = LoadSaveService::LoadOutcome;

int Errors(const LogCapture& log) {
    return log.Count(LogLevel::Error);
}

// Searches from the newest line backwards, since warnings or other lines may follow the error.
// Without any error the result is empty, so a search in it simply finds nothing.
std::string LastError(const LogCapture& log) {
    for (auto it = log.Lines().rbegin(); it != log.Lines().rend(); ++it)
        if (it->first == LogLevel::Error) return it->second;
    return "";
}

class SaveFolder : public ::testing::Test {
protected:
    GameHarness harness;
};

TEST_F(SaveFolder, TheSameFailureIsLoggedOnceNamingThePathThenTheRecoveryOnce) {
    LoadSaveService service;
    service.Load();
    fs::create_directory(SavePath(".tmp"));  // every save fails the same way
    LogCapture log;
    for (int i = 0; i < 5; ++i) service.Save();
    EXPECT_EQ(Errors(log), 1);
    EXPECT_NE(LastError(log).find(SavePath(".tmp").string()), std::string::npos) << LastError(log);
    // The counter goes up for each attempt even though the log stays quiet, so it shows that the
    // service kept trying.
    EXPECT_EQ(service.Writes().failed, 5);
    EXPECT_EQ(service.Writes().written, 1);  // the first start's save

    fs::remove(SavePath(".tmp"));
    service.Save();
    EXPECT_TRUE(log.Contains("again after 5 failed saves"));
    EXPECT_EQ(service.Writes().written, 2);

    // Failing again after a success is news again.
    fs::create_directory(SavePath(".tmp"));
    service.Save();
    // The success in between ended the run of failures, so the same message as before is logged a
    // second time.
    EXPECT_EQ(Errors(log), 2);
}

TEST_F(SaveFolder, ADifferentFailureIsLoggedToo) {
    LoadSaveService service;
    service.Load();
    fs::create_directory(SavePath(".tmp"));
    LogCapture log;
    service.Save();
    service.Save();
    fs::remove(SavePath(".tmp"));
    // A full disk: the temporary file is the full device.
    fs::create_symlink("/dev/full", SavePath(".tmp"));
    // On Linux this device can be opened, but writing to it fails as if the disk were full. The
    // failure therefore comes at another step than with the folder, its message differs, and it
    // counts as a second error.
    service.Save();
    EXPECT_EQ(Errors(log), 2);
    EXPECT_NE(LastError(log).find("No space left on device"), std::string::npos) << LastError(log);
    EXPECT_NE(LastError(log).find(SavePath(".tmp").string()), std::string::npos) << LastError(log);
    EXPECT_NE(LastError(log).find("the save file there stays as it was"), std::string::npos)
        << LastError(log);
    EXPECT_EQ(LoadSaveService::ReadFile(SavePath()).status, LoadSaveService::ReadResult::Status::Loaded);
}

TEST_F(SaveFolder, AFileInPlaceOfTheFolderIsNamedAsSuchNotAsAnUnreadableSave) {
    // The path given to the service as its folder is an ordinary file, so no save can be found or
    // created below it.
    const fs::path notAFolder = harness.DataDir() / "data";
    WriteBytes(notAFolder, "a file");
    Platform::SetDataDir(notAFolder);
    LogCapture log;
    LoadSaveService service;
    service.Load();
    service.UserData().StatsUserData.CountRubies = 4;
    service.Save();
    service.Save();
    // A save that cannot exist there is no sign of damage, so the load counts as a first start.
    EXPECT_EQ(service.LastLoad(), Outcome::New);
    EXPECT_EQ(Errors(log), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_NE(LastError(log).find("the data folder " + notAFolder.string() + " is a file, not a folder"),
              std::string::npos)
        << LastError(log);
    EXPECT_FALSE(log.Contains("unreadable"));
    EXPECT_EQ(ReadBytes(notAFolder), "a file");
    EXPECT_EQ(service.Writes().written, 0);
    // Load fails once when it tries to write the defaults, and the two explicit saves fail after
    // it.
    EXPECT_EQ(service.Writes().failed, 3);
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(service.Writes().lastError.rfind("Save failed: the data folder", 0), 0u)
        << service.Writes().lastError;
}

// Runs the body as the unprivileged user, where permissions count even when the tests run as
// root; returns what it wrote to the pipe, or nothing when the user cannot be taken.
std::optional<std::string> AsNobody(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // Stays 1 unless the body runs and its whole text reaches the pipe. The child leaves
        // through _exit, so it neither returns into the test runner nor runs the exit handlers it
        // inherited.
        int status = 1;
        // A user other than root is already bound by permissions and goes straight to the body.
        // For root the order counts: groups and group id go first, because after setuid the
        // process may no longer change them.
        if (::geteuid() != 0 ||
            (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)) {
            std::string out = body();
            status = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 1;
        }
        ::_exit(status);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    // The loop ends at end of file, which can only come because the parent has closed its own
    // write end. Reading before waiting also keeps a long text from blocking the child on a full
    // pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

TEST_F(SaveFolder, AReadOnlyFolderIsNamedOnceAndTheSavedFileStays) {
    {
        // Saved while the folder is still writable, so there is a good file whose bytes can be
        // compared afterwards.
        LoadSaveService first;
        first.UserData().StatsUserData.CountRubies = 9;
        first.Save();
    }
    const std::string before = ReadBytes(SavePath());
    ::chmod(harness.DataDir().c_str(), 0555);
    auto out = AsNobody([] {
        LogCapture log;
        LoadSaveService service;
        service.Load();
        service.UserData().StatsUserData.CountRubies = 10;
        for (int i = 0; i < 3; ++i) service.Save();
        // Log, counters and tree live in the child's memory, so they have to cross the pipe as
        // text; a failed check in the child would not reach the parent's test result.
        return Str(Errors(log), "|", service.Writes().failed, "|",
                   service.UserData().StatsUserData.CountRubies, "|", LastError(log));
    });
    ::chmod(harness.DataDir().c_str(), 0700);
    // The folder is made writable again before this point, so that leaving early does not leave a
    // locked folder behind.
    if (!out) GTEST_SKIP() << "cannot run as another user here";
    // One error, three failed saves and a count of 10 in memory. Loading the good file writes
    // nothing, so it adds no fourth failure.
    EXPECT_EQ(out->substr(0, out->find("|Save")), "1|3|10") << *out;
    EXPECT_NE(out->find("the data folder " + harness.DataDir().string() + " is read-only"), std::string::npos)
        << *out;
    EXPECT_EQ(ReadBytes(SavePath()), before);
}

TEST_F(SaveFolder, LastLoadSaysWhereTheTreeCameFrom) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Outcome outcome;
    };
    // Each call saves from a new service, and calling it twice leaves 2 in the file and 1 in the
    // backup.
    auto saveRubies = [](int rubies) {
        LoadSaveService writer;
        writer.UserData().StatsUserData.CountRubies = rubies;
        writer.Save();
    };
    const Case cases[] = {
        {"first start", [] {}, Outcome::New},
        {"a good file", [&] { saveRubies(1); }, Outcome::Loaded},
        {"a bad file with a backup",
         [&] {
             saveRubies(1);
             saveRubies(2);
             WriteBytes(SavePath(), "junk");
         },
         Outcome::FromBackup},
        {"a bad file alone", [] { WriteBytes(SavePath(), "junk"); }, Outcome::Defaults},
        {"only the backup",
         [&] {
             saveRubies(1);
             saveRubies(2);
             fs::remove(SavePath());
         },
         Outcome::FromBackup},
    };
    for (const auto& c : cases) {
        // Gives each case an empty folder of its own; files from the case before would otherwise
        // change the outcome. It must exist before arrange runs, which writes to the current data
        // folder.
        GameHarness fresh;
        c.arrange();
        LoadSaveService service;
        EXPECT_EQ(service.LastLoad(), Outcome::NotLoaded);
        service.Load();
        EXPECT_EQ(service.LastLoad(), c.outcome) << c.name;
    }
}

}  // namespace
}  // namespace nk
