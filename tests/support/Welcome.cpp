/*
 * Serializes user data, wraps it in the save format and writes it, making the folder first.
 */
#include "support/Welcome.h"

#include <fstream>

#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"

namespace nk {

void WriteShownSave(const std::filesystem::path& file, UserData data) {
    std::filesystem::create_directories(file.parent_path());
    // data is a copy, so the caller's flag stays unchanged.
    data.ShownPrivacy = true;
    std::ofstream(file, std::ios::binary) << SaveFileFormat::Wrap(UserDataJson::Serialize(data));
}

}  // namespace nk
