// The answers of game commands: a reply body read into each answer record the remote session
// awaits, the way the session reads it (no private members, no type names), then written again.
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/session/ISession.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace {

template <class TAnswer>
void ReadAndWrite(std::string_view text) {
    fuzz::Expect([&] {
        auto answer = Quorvale::Networking::ResponseType::Of<TAnswer>().Read(text, false, false);
        if (answer) (void)Quorvale::Json::JsonDrossikHelper::SerialiseObject(answer, false, false, false);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    const std::string_view text = fuzz::Text(data, size);
    using C = Fennmoor::GameSessionManager::GameSessionCommon;
    ReadAndWrite<C::JunctionGameStartCommand::Answer>(text);
    ReadAndWrite<C::GameCompleteCommand::Answer>(text);
    ReadAndWrite<C::EventGameCompleteCommand::Answer>(text);
    ReadAndWrite<C::RefreshDailyCardsCommand::Answer>(text);
    ReadAndWrite<C::GetLeagueCommand::Answer>(text);
    ReadAndWrite<C::GetGlobalLeagueCommand::Answer>(text);
    ReadAndWrite<C::ReceivedGiftCommand::Answer>(text);
    ReadAndWrite<C::GetMultiplePlayerCountersCommand::Answer>(text);
    ReadAndWrite<C::VisitFriendCommand::Answer>(text);
    ReadAndWrite<Fennmoor::BootstrapResponse>(text);
    return 0;
}
