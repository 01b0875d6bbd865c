#include "game/frame/Boot.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/driver/DriverHooks.h"
#include "engine/driver/LaunchOptions.h"
#include "engine/platform/StubHttpClient.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SaveFileFormat.h"
#include "game/frame/EntryPointGame.h"

namespace nk {
namespace {
// The driver's `save`: the JSON inside the save file as it is on disk.
std::optional<std::string> SaveDocumentOnDisk() {
    std::ifstream in(LoadSaveService::FilePath(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    return SaveFileFormat::Unwrap(bytes.str(), error);
}
}  // namespace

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
    DriverHooks::SetSaveDocument(SaveDocumentOnDisk);
    engine.LoadSceneImmediate("Loading");
}

}  // namespace nk
