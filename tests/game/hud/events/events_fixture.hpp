#pragma once
// The timed event's panels under test: the map HUD of the hud tests with a live event
// ("tower_fair", its sheet from fixtures/tower_event_meta.json: tiers at 100, 250 and 500, league
// prizes winning ranks 1, 2, 3, 10 and 50), no event onboarding bound (managers are acquired only
// while the scene initialises), the browser's opener recorded and the backend's leaderboard
// answers scripted.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "framework/session/DummyTransportResponse.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {

class EventListener : public Quorvale::NotificationManagement::INotificationListener {};

class EventsTest : public HudTest {
protected:
    static constexpr const char* EventName = "tower_fair";

    void SetUp() override {
        HudTest::SetUp();
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/hud/events/fixtures/tower_event_meta.json",
                      Content() / "Resources/Data" / (std::string("metadata_storage_event_") + EventName + ".json"),
                      fs::copy_options::overwrite_existing);
        Await(initialiser->dataManager->LoadEventAssets(EventName, nullptr));
        town->EventData = std::make_shared<Profile::Event>();
        town->EventData->eventId = EventName;
        town->EventData->leagueThreshold = 50;
        town->EventData->endTime = static_cast<int>(session->now) + 3600;
        town->cityName = "Fennbridge";
        session->eventActive = true;
        Arrive();
    }
    void SetScore(int score) { SetBalance(EventName, score); }

    // The sent leaderboard requests of one kind, oldest first.
    template <class TCommand>
    std::vector<session_test::FakeSender::Sent> Requests() const {
        std::vector<session_test::FakeSender::Sent> found;
        for (const auto& sent : sender.sent)
            if (std::dynamic_pointer_cast<TCommand>(sent.message)) found.push_back(sent);
        return found;
    }
    // Answers the oldest request of the kind with the body, or with no body at the status.
    template <class TCommand>
    void Answer(const std::string& body, int status = 200) {
        for (auto it = sender.sent.begin(); it != sender.sent.end(); ++it) {
            if (!std::dynamic_pointer_cast<TCommand>(it->message)) continue;
            auto sent = *it;
            sender.sent.erase(it);
            auto transport = std::make_shared<Quorvale::Networking::DummyTransportResponse>(status);
            if (body.empty())
                sent.operation->OnComplete(sent.message, transport);
            else
                sent.operation->OnResponse(sent.message, transport, sent.responseType->Read(body, false, true));
            return;
        }
        ADD_FAILURE() << "no such request";
    }
    // Frames until the HUD has no pending loads.
    void Loaded() { EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty(); })); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            hud->Refresh();
        }
    }

    std::vector<std::string> opened;
    engine::ScopedBrowserOpener browser{[this](const std::string& url) { opened.push_back(url); }};
};

}  // namespace Fennmoor::HudTests
