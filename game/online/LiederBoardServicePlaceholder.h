#pragma once

namespace nk {

// The leaderboard; stands in until the database is built.
class LiederBoardServicePlaceholder {};

}  // namespace nk
