#include "game/data/FakeNickNameData.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/data/CsvTable.h"

namespace nk {

FakeNickNameData::FakeNickNameData(TextLoader loader) : _loader(std::move(loader)) {
    if (!_loader)
        _loader = [](const std::string& name) { return Resources::LoadText("texts/" + name + ".txt"); };
}

std::string FakeNickNameData::GetFakeNickName() {
    if (!_nickNames) _nickNames = CsvTable::Split(_loader(FakeNickNamesPath), '\n');
    const auto& names = *_nickNames;
    if (names.empty()) return {};
    // A name is no part of the simulation: it draws from the cosmetic stream.
    return names[static_cast<size_t>(Random::Cosmetic().Next(0, static_cast<int>(names.size())))];
}

}  // namespace nk
