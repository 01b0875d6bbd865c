#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nk {

// The pool of made-up player names shown for generated opponents.
class FakeNickNameData {
public:
    // Reads a text resource by name; the default reads assets/texts/<name>.txt.
    using TextLoader = std::function<std::string(const std::string& resourceName)>;

    std::string FakeNickNamesPath = "FakeNickname";

    explicit FakeNickNameData(TextLoader loader = nullptr);

    // A name drawn uniformly from the pool, loaded on the first call (one name a line).
    std::string GetFakeNickName();

private:
    TextLoader _loader;
    std::optional<std::vector<std::string>> _nickNames;
};

}  // namespace nk
