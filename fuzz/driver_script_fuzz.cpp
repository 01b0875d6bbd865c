// The driver's script check, run on its own: a script is accepted, or refused as a bad line
// that names its number; it never throws or stops the program.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/driver/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::ostringstream err;
    int status = nk::ScriptDriver::Check(script, err);
    if (status == nk::ScriptDriver::kOk) {
        if (!err.str().empty()) std::abort();
    } else if (status != nk::ScriptDriver::kBadLine || err.str().rfind("line ", 0) != 0) {
        std::abort();
    }
    return 0;
}
