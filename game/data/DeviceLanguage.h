#pragma once
#include <optional>
#include <string>

#include "game/data/SystemLanguage.h"

namespace nk {

// The device's language, read from one place for the texts and the player's flag alike: the
// setting "deviceLanguage" ($NK_DEVICE_LANGUAGE: "ru", "pt_BR", "Russian") when set, else the
// locale environment the way the C library reads it (the first set of LC_ALL, LC_MESSAGES, LANG).
// Tests set an override.
class DeviceLanguage {
public:
    static constexpr const char* SettingKey = "deviceLanguage";
    static constexpr const char* SettingName = "NK_DEVICE_LANGUAGE";
    // The code of a device that names no language ("C", "POSIX", nothing set).
    static constexpr const char* kNoLanguageIso = "EN";

    // The locale text the language is read from; empty when nothing is set.
    static std::string Locale();
    static SystemLanguage Current();
    // The language's ISO 639 code in capitals ("RU"), for the player's flag.
    static std::string IsoCode();
    static void SetOverride(std::optional<SystemLanguage> language);

    // A locale name such as "ru_RU.UTF-8", a bare code ("de") or a language name ("German");
    // Unknown when nothing matches.
    static SystemLanguage FromLocale(const std::string& locale);
    // The same text's language code in capitals: "ru_RU.UTF-8" and "Russian" give "RU", a code the
    // game has no texts for is kept ("ka_GE" gives "KA"), and kNoLanguageIso when it names none.
    static std::string IsoCodeFromLocale(const std::string& locale);
};

}  // namespace nk
