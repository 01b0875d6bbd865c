#include "support/GameApp.h"

#include "engine/platform/StubHttpClient.h"

namespace nk {

GameApp::GameApp(EntryPointGame::Options options, uint64_t seed) : _harness(seed) {
    if (!options.httpClient) options.httpClient = StubHttpClient::Offline();
    _container = EntryPointGame::Install(_harness.GetEngine(), std::move(options));
}

GameApp::~GameApp() {
    GetEngine().SetContainer(nullptr);
    _container.reset();
}

}  // namespace nk
