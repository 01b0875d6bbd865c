#pragma once

namespace nk {

// The sound and music switches, kept in the save and applied to the two mixers.
class ISettingsService {
public:
    virtual ~ISettingsService() = default;
    virtual bool IsActiveSounds() const = 0;
    virtual bool IsActiveMusic() const = 0;
    virtual void ChangeStateSound(bool state) = 0;
    virtual void ChangeStateMusic(bool state) = 0;
};

}  // namespace nk
