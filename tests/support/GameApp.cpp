/*
 * Boots the game on the harness and takes it down in the reverse order.
 */
#include "support/GameApp.h"

#include "engine/platform/StubHttpClient.h"
#include "game/data/LoadSaveService.h"
#include "support/Welcome.h"

namespace nk {

GameApp::GameApp(EntryPointGame::Options options, uint64_t seed, Start start) : _harness(seed) {
    // Comes after the harness has set the data folder and before Install.
    if (start == Start::Returning) WriteShownSave(LoadSaveService::FilePath());
    if (!options.httpClient) options.httpClient = StubHttpClient::Offline();
    _container = EntryPointGame::Install(_harness.GetEngine(), std::move(options));
}

GameApp::~GameApp() {
    // The engine drops its pointer before the container dies.
    GetEngine().SetContainer(nullptr);
    _container.reset();
}

}  // namespace nk
