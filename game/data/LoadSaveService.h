#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "game/data/ILoadSaveService.h"

namespace nk {

// The save file in the data folder, written through a synced temporary file and a rename, with the
// file it replaces kept as a backup. An unreadable file is moved aside, then the backup is tried,
// then the defaults.
class LoadSaveService final : public ILoadSaveService, public IInitializable {
public:
    static constexpr const char* NameFile = "userData.dat";
    static constexpr const char* BackupSuffix = ".bak";
    static constexpr const char* BadSuffix = ".bad";
    static constexpr const char* TempSuffix = ".tmp";

    LoadSaveService();

    nk::UserData& UserData() override { return _userData; }
    void SetUserData(nk::UserData data) override { _userData = std::move(data); }
    void Save() override;
    void Load() override;
    void Enable() override { _enabled = true; }
    void Disable() override { _enabled = false; }

    // The container's start-up step.
    void Initialize() override { Load(); }

    static std::filesystem::path FilePath();

    // What reading one save file gives.
    struct ReadResult {
        enum class Status { Missing, Loaded, Unreadable } status = Status::Missing;
        std::optional<nk::UserData> data;
        std::string error;
        std::vector<std::string> wrongTypedKeys;
    };
    static ReadResult ReadFile(const std::filesystem::path& path);

    // The JSON document inside one save file, unparsed.
    struct DocumentResult {
        ReadResult::Status status = ReadResult::Status::Missing;
        std::string document;
        std::string error;
    };
    static DocumentResult ReadDocument(const std::filesystem::path& path);

    // Where the tree of the last Load came from.
    enum class LoadOutcome { NotLoaded, New, Loaded, FromBackup, Defaults };
    LoadOutcome LastLoad() const { return _lastLoad; }
    static const char* Describe(LoadOutcome outcome);

    // The saves of this service so far.
    struct WriteCounts {
        int written = 0;
        int failed = 0;
        std::string lastError;  // the last failure's message, as logged
    };
    const WriteCounts& Writes() const { return _writes; }

private:
    void Recover(const std::filesystem::path& file, const std::string& reason);
    void UseBackupOrKeep(const std::string& why);
    void SaveFailed(const std::string& what);

    nk::UserData _userData;
    bool _enabled = true;
    LoadOutcome _lastLoad = LoadOutcome::NotLoaded;
    WriteCounts _writes;
    std::string _lastLoggedFailure;  // a failure like the last one logged is counted, not logged again
    int _failuresSinceWritten = 0;
};

}  // namespace nk
