#pragma once

namespace nk {

class ExtensionsInput {
public:
    // True when the UI's selected object exists and carries a button or an image: a tap that
    // landed on UI, which floor tiles and buildings ignore.
    static bool CheckIsClickMouseOnUI();
};

}  // namespace nk
