#pragma once

namespace nk {

// The realtime database; stands in until it is built.
class RealtimeDatabaseServicePlaceholder {};

}  // namespace nk
