#include "game/session/ResponseRecords.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using Quorvale::Networking::ISessionMessageResponse;

void Common::ChestResponse::Describe(sys::TypeBuilder<ChestResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+ChestResponse", "Fennmoor")
        .Base<Profile::Chest>()
        .Base<ISessionMessageResponse>();
}

void Common::EventChestResponse::Describe(sys::TypeBuilder<EventChestResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+EventChestResponse", "Fennmoor")
        .Base<Profile::EventCardMap>()
        .Base<ISessionMessageResponse>();
    t.Field("eventPrizes", &EventChestResponse::eventPrizes);
    t.Field("serverEventId", &EventChestResponse::serverEventId);
}

void Common::GiftResponse::Describe(sys::TypeBuilder<GiftResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+GiftResponse", "Fennmoor")
        .Base<Profile::FriendChest>()
        .Base<ISessionMessageResponse>();
}

void Common::JunctionStartGameResponse::Describe(sys::TypeBuilder<JunctionStartGameResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+JunctionStartGameResponse", "Fennmoor")
        .Base<ISessionMessageResponse>();
    t.Field("gameId", &JunctionStartGameResponse::gameId).Name("game-id");
    t.Field("cashVan", &JunctionStartGameResponse::cashVan).Name("cash-van");
}

void Common::RefreshDailyCardsResponse::Describe(sys::TypeBuilder<RefreshDailyCardsResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+RefreshDailyCardsResponse", "Fennmoor")
        .Base<ISessionMessageResponse>();
    t.Field("dailyCards", &RefreshDailyCardsResponse::dailyCards);
}

void Common::MultipleCountersResponse::Item::Describe(sys::TypeBuilder<Item>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+MultipleCountersResponse+Item", "Fennmoor");
    t.Field("name", &Item::name).Name("n");
    t.Field("count", &Item::count).Name("c");
}

Common::MultipleCountersResponse::CounterMap Common::MultipleCountersResponse::Counters() const {
    CounterMap counters;
    for (const auto& item : items) counters.Add(item->name, item->count);
    return counters;
}

void Common::MultipleCountersResponse::Describe(sys::TypeBuilder<MultipleCountersResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+MultipleCountersResponse", "Fennmoor")
        .Base<ISessionMessageResponse>();
    t.Field("items", &MultipleCountersResponse::items).NonPublic().Include();
}

void Common::ValidateResponse::Describe(sys::TypeBuilder<ValidateResponse>& t) {
    t.Named("Fennmoor.GameSessionManager+GameSessionCommon+ValidateResponse", "Fennmoor").Base<ISessionMessageResponse>();
}

void LeaguePlayerSummaryResponse::Describe(sys::TypeBuilder<LeaguePlayerSummaryResponse>& t) {
    t.Named("Fennmoor.LeaguePlayerSummaryResponse", "Fennmoor").Base<ISessionMessageResponse>().OptIn();
    t.Field("leagueSummary", &LeaguePlayerSummaryResponse::leagueSummary).Name("league");
}

void GlobalLeaguePlayerSummaryResponse::Describe(sys::TypeBuilder<GlobalLeaguePlayerSummaryResponse>& t) {
    t.Named("Fennmoor.GlobalLeaguePlayerSummaryResponse", "Fennmoor").Base<ISessionMessageResponse>().OptIn();
    t.Field("leagueSummary", &GlobalLeaguePlayerSummaryResponse::leagueSummary).Name("globalLeaderboard");
}

void FriendResponse::Friend::Describe(sys::TypeBuilder<Friend>& t) {
    t.Named("Fennmoor.FriendResponse+Friend", "Fennmoor");
    t.Field("id", &Friend::id).Name("playerId");
}

void FriendResponse::Describe(sys::TypeBuilder<FriendResponse>& t) {
    t.Named("Fennmoor.FriendResponse", "Fennmoor").Base<ISessionMessageResponse>().OptIn();
    t.Field("FriendList", &FriendResponse::FriendList).Name("friends");
}

void FriendSummaryData::Describe(sys::TypeBuilder<FriendSummaryData>& t) {
    t.Named("Fennmoor.FriendSummaryResponse+Data", "Fennmoor");
    using Data = FriendSummaryData;
    t.Field("level", &Data::level);
    t.Field("name", &Data::name);
    t.Field("chest", &Data::chest);
    t.Field("friendId", &Data::friendId);
    t.Field("timeSinceLastLogin", &Data::timeSinceLastLogin).Name("lastSeen");
    t.Field("facebookId", &Data::facebookId);
}

void FriendSummaryResponse::Describe(sys::TypeBuilder<FriendSummaryResponse>& t) {
    t.Named("Fennmoor.FriendSummaryResponse", "Fennmoor").Base<ISessionMessageResponse>().OptIn();
    t.Field("FriendSummaries", &FriendSummaryResponse::FriendSummaries).Name("friends");
    t.Field("paginator", &FriendSummaryResponse::paginator).Name("paginator");
    t.Field("since", &FriendSummaryResponse::since).Name("since");
}

void BootstrapResponse::Describe(sys::TypeBuilder<BootstrapResponse>& t) {
    t.Named("Fennmoor.BootstrapResponse", "Fennmoor")
        .Base<Quorvale::Game::BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse>();
}

void RefreshChallengeResponse::Describe(sys::TypeBuilder<RefreshChallengeResponse>& t) {
    t.Named("Fennmoor.RefreshChallengeResponse", "Fennmoor").Base<ISessionMessageResponse>().OptIn();
    t.Field("Challenges", &RefreshChallengeResponse::Challenges).Name("dailyChallenges");
}

}  // namespace Fennmoor
