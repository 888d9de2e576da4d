/*
 * Narrows the friend summaries in place to those the social network also lists, and decides for
 * one entry whether its gift shows. Both are free functions that keep no state between calls.
 */
#include "game/hud/social/FriendList.hpp"

#include <algorithm>
#include <unordered_map>

namespace Fennmoor::hud_social {

std::vector<std::size_t> KeepFriendsOnly(std::vector<std::shared_ptr<FriendSummaryData>>& summaries,
                                         const std::vector<std::string>& friendIds) {
    std::unordered_map<std::string, std::size_t> last;
    last.reserve(friendIds.size());
    // A repeated id overwrites its earlier position: for friends a, b, a the map holds a at 2 and
    // b at 1.
    for (std::size_t i = 0; i < friendIds.size(); ++i) last[friendIds[i]] = i;
    std::vector<std::size_t> matched;
    matched.reserve(summaries.size());
    auto kept = summaries.begin();
    for (auto& entry : summaries) {
        auto found = entry ? last.find(entry->facebookId) : last.end();
        if (found == last.end()) continue;
        matched.push_back(found->second);
        // Until an entry is dropped, both sides are the same slot, and the move is skipped.
        if (&*kept != &entry) *kept = std::move(entry);
        ++kept;
    }
    summaries.erase(kept, summaries.end());
    return matched;
}

std::optional<bool> FriendHasGift(std::size_t index, std::int64_t friendId, int chestsLeft, int chestCount,
                                  const RecordList<Profile::FriendTimeStamp>& stamps, std::int64_t now) {
    const bool running = stamps && std::any_of(stamps->begin(), stamps->end(), [&](const auto& stamp) {
        return stamp && stamp->friendId == friendId && stamp->timeAvailable > now;
    });
    // No chests left outranks the position: index 0 then gives false, not an empty result.
    if (running || chestsLeft <= 0) return false;
    if (index < static_cast<std::size_t>(std::max(chestCount, 0))) return true;
    return std::nullopt;
}

}  // namespace Fennmoor::hud_social
