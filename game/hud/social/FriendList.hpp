#pragma once
// The friends panel's merge of the backend's friend summaries with the social network's friends:
// one hashed pass over each list, so a long friend list stays linear.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/FriendSummaryData.hpp"
#include "game/common/Profile.hpp"

namespace Fennmoor::hud_social {

// Drops from the summaries every entry whose social-network id is none of the friends'; returns,
// for each entry kept (in order), the position of the last friend with that id.
std::vector<std::size_t> KeepFriendsOnly(std::vector<std::shared_ptr<FriendSummaryData>>& summaries,
                                         const std::vector<std::string>& friendIds);

// The gift of the entry at `index`: shown when chests are left, it is among the first `chestCount`
// entries and no cool-down of that friend runs past `now`. None when the rule leaves the gift as
// it was (chests left but the entry past the count), so the HUD's gift flag keeps its value.
std::optional<bool> FriendHasGift(std::size_t index, std::int64_t friendId, int chestsLeft, int chestCount,
                   const RecordList<Profile::FriendTimeStamp>& stamps, std::int64_t now);

}  // namespace Fennmoor::hud_social
