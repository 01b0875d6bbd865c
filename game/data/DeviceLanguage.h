#pragma once
#include <optional>
#include <string>

#include "game/data/SystemLanguage.h"

namespace nk {

// The device's system language, read from the locale environment the way the C library does
// (the first set of LC_ALL, LC_MESSAGES, LANG). The setting NK_DEVICE_LANGUAGE ("ru", "pt_BR",
// "Russian") comes first; tests set an override.
class DeviceLanguage {
public:
    static constexpr const char* SettingName = "NK_DEVICE_LANGUAGE";

    static SystemLanguage Current();
    static void SetOverride(std::optional<SystemLanguage> language);

    // A locale name such as "ru_RU.UTF-8", a bare code ("de") or a language name ("German");
    // Unknown when nothing matches.
    static SystemLanguage FromLocale(const std::string& locale);
};

}  // namespace nk
