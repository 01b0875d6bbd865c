#pragma once

namespace nk {

// Anonymous sign-in; stands in until the sign-in is built.
class AuthServicePlaceholder {};

}  // namespace nk
