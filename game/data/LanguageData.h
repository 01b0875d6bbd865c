#pragma once
#include <string>

#include "game/data/SystemLanguage.h"

namespace nk {

// One language of the game: its whole text asset, the system language it stands for and the
// name the language chooser shows.
struct LanguageData {
    std::string TextTranslate;
    nk::SystemLanguage SystemLanguage = nk::SystemLanguage::English;
    std::string NameLanguage;
};

}  // namespace nk
