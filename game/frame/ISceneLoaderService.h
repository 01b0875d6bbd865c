#pragma once

namespace nk {

// The one place that knows scene names and which level scene plays a night.
class ISceneLoaderService {
public:
    virtual ~ISceneLoaderService() = default;
    virtual void LoadLevel(int numberLevel) = 0;
    virtual void LoadCurrentSelectedLevel() = 0;
    virtual void LoadMenu() = 0;
    virtual void LoadTestScene() = 0;
    virtual void LoadCombatMemonScene() = 0;
};

}  // namespace nk
