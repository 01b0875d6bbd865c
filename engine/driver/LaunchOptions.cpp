#include "engine/driver/LaunchOptions.h"

namespace nk {

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

}  // namespace nk
