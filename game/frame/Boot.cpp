#include "game/frame/Boot.h"

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/driver/DriverHooks.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StubHttpClient.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/frame/EntryPointGame.h"

namespace nk {
namespace {
namespace fs = std::filesystem;

// The driver's `save`: the JSON inside the save file as it is on disk. A file that is there but
// cannot be read says why; only a missing file is "no save yet".
std::optional<std::string> SaveDocumentOnDisk(std::string& error) {
    const auto path = LoadSaveService::FilePath();
    std::error_code ec;
    if (fs::exists(path.parent_path(), ec) && !fs::is_directory(path.parent_path(), ec)) {
        error = Str("there is no save: the data folder ", path.parent_path().string(),
                    " is a file, not a folder");
        return std::nullopt;
    }
    auto read = LoadSaveService::ReadDocument(path);
    switch (read.status) {
        case LoadSaveService::ReadResult::Status::Loaded:
            return std::move(read.document);
        case LoadSaveService::ReadResult::Status::Missing:
            return std::nullopt;
        case LoadSaveService::ReadResult::Status::Unreadable:
            break;
    }
    error = Str("the save file ", path.string(), " could not be read: ", read.error);
    return std::nullopt;
}

std::shared_ptr<LoadSaveService> SaveService(Engine& engine) {
    Container* container = engine.GetContainer();
    return container ? container->TryResolve<LoadSaveService>() : nullptr;
}

std::string LanguageName(ITranslateService& translate) {
    const SystemLanguage current = translate.CurrentLanguage();
    if (static_cast<int>(current) == -1) return "not chosen yet";  // the save's mark for a first start
    for (const auto& language : translate.LanguageDatas())
        if (language.SystemLanguage == current && !language.NameLanguage.empty())
            return language.NameLanguage;
    return Str("#", static_cast<int>(current), " (not one of the game's)");
}
}  // namespace

std::string StartLine(Engine& engine) {
    const auto& launch = LaunchOptions::Current();
    std::string line =
        Str("nightkeep ", kGameVersion, " started: data folder ", Platform::DataDir().string());
    line += launch.seed ? Str(", seed ", *launch.seed) : std::string(", seed not set");
    Container* container = engine.GetContainer();
    if (auto translate = container ? container->TryResolve<ITranslateService>() : nullptr)
        line += Str(", language ", LanguageName(*translate));
    if (auto save = SaveService(engine)) line += Str(", save ", LoadSaveService::Describe(save->LastLoad()));
    return line;
}

std::optional<std::string> SavesAllFailed(Engine& engine) {
    auto save = SaveService(engine);
    if (!save) return std::nullopt;
    const auto& writes = save->Writes();
    if (writes.failed == 0 || writes.written > 0) return std::nullopt;
    return writes.lastError;
}

void BootGame(Engine& engine) {
    const auto& launch = LaunchOptions::Current();
    EntryPointGame::Options options;
    if (launch.offline) {
        options.httpClient = StubHttpClient::Offline();
    } else if (launch.networkTime) {
        options.httpClient = StubHttpClient::Answer(std::to_string(*launch.networkTime));
    }
    std::shared_ptr<Container> container = EntryPointGame::Install(engine, std::move(options));
    engine.Own(container);
    // Logged once the save is loaded; on a first start the loading scene chooses the language
    // next and logs that choice on a line of its own.
    Log::Info(StartLine(engine));
    DriverHooks::SetSaveDocument(SaveDocumentOnDisk);
    engine.LoadSceneImmediate(kLoadingScene);
}

}  // namespace nk
