// A house layout file: it loads, or is refused with a LevelLayoutError naming the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/match/LevelLayout.h"
#include "game/match/LevelLayoutError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        nk::LevelLayout layout = nk::LevelLayout::Parse(text, "fuzz.json");
        // What the match asks of a loaded house.
        layout.Bounds();
        for (const auto& room : layout.Rooms()) {
            room.DoorApproach();
            if (layout.FindRoom(room.number) == nullptr) std::abort();
            layout.IsWalkable(room.door.front);
        }
    } catch (const nk::LevelLayoutError& e) {
        if (std::string(e.what()).rfind("fuzz.json: ", 0) != 0) std::abort();  // names the file first
    }
    return 0;
}
