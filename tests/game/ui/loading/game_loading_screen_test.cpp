// The game's loading screen on the panel fixture tests/game/ui/content/scenes/
// uiscene_loading_screen, over the data manager's test sheets with two tips in each loading list
// and a tipShowTime of 0.033 s; frames of 0.02 s and a seeded random stream.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/lang/random.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "game/ui/loading/FennLoadingScreen.hpp"
#include "game/ui/loading/GameLoadingScreenManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "tests/game/ui/ui_test_support.hpp"

namespace Fennmoor::UiTests {
namespace {

using Flags = Quorvale::Ui::LoadingScreen::DisplayFlags;
using ToState = GameLoadingScreenManager::LoadedToState;
using DataState = FennLoadingScreen::DataState;

// Drives the loading screen through its manager and checks which tip it shows, when the first one
// appears and how often it changes. This initialiser acquires the UI and loading managers, and the
// fixture patches the data sheets, creates the initialiser and steps a frame before a test uses
// them. A test then makes the default screen, calls Display or Hide, and steps frames while
// reading the tip text from the panel. Whether the sheets are loaded before or after Display
// decides if the first tip comes at once or has to wait.
class LoadingInitialiser : public engine::ComponentT<LoadingInitialiser, GameUiInitialiserBase> {
public:
    GameUiManager* ui = nullptr;
    GameLoadingScreenManager* loading = nullptr;

protected:
    void OnInitialise() override {
        GameUiInitialiserBase::OnInitialise();
        ui = AcquireManager<GameUiManager>();
        loading = AcquireManager<GameLoadingScreenManager>();
    }
};

const std::vector<std::string> MiniGameTips = {"loc_minigameloading_junctions", "loc_minigameloading_lights"};
const std::vector<std::string> MapTips = {"loc_metagameloading_town", "loc_metagameloading_friends"};

class GameLoadingScreenTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // The replacement repeats the text it replaces and ends in a comma, so the new entry goes
        // in front of the entries already in the list and the JSON stays valid.
        Patch("data_application.json", R"("mapEntryList": [)",
              R"("mapEntryList": [ { "key": "Fennmoor.DataStorageNodeLoadingScreens", "value": [ { "tipShowTime": 0.033 } ] },)");
        Patch("localisationdata_storage.json", R"("mapEntryList": [)",
              R"("mapEntryList": [
                { "key": "Fennmoor.LocalisationDataStorageMinigameLoading", "value": [
                  { "key": ")" + MiniGameTips[0] + R"(" }, { "key": ")" + MiniGameTips[1] + R"(" } ] },
                { "key": "Fennmoor.LocalisationDataStorageMetagameLoading", "value": [
                  { "key": ")" + MapTips[0] + R"(" }, { "key": ")" + MapTips[1] + R"(" } ] },)");
        InstallUiContent();
        // A fixed seed repeats the same tip draws on every run, so the tests that collect random
        // tips cannot pass once and fail the next time.
        sys::Random::InitState(20261228);
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<LoadingInitialiser>();
        Step();
        loading = initialiser->loading;
        ASSERT_NE(loading, nullptr);
    }
    std::shared_ptr<FennLoadingScreen> InitialiseDefault() {
        loading->Initialise(false);
        StepUntil([this] { return loading->Ready(); });
        EXPECT_TRUE(loading->Ready());
        auto screen = std::dynamic_pointer_cast<FennLoadingScreen>(loading->DefaultScreen());
        EXPECT_NE(screen, nullptr);
        // Five frames of 0.02 s make 0.10 s, just over this 0.09, so the short waits after Hide
        // outlast the transition.
        if (screen && screen->Ready()) screen->PanelData()->mainLoadingTransition->SetAnimationTimeValues(0.09f);
        return screen;
    }
    void LoadData() { Await(initialiser->dataManager->LoadAssets(nullptr)); }
    // The tip's key, or "" while none has been shown.
    static std::string Tip(const FennLoadingScreen& screen) {
        // An assigned text with an empty key also gives "", so only GotTip tells an empty tip from
        // none at all.
        auto& text = screen.PanelData()->tipText->text;
        return text.Assigned() ? text.Value().Key() : std::string();
    }
    // Reading the flag clears it: each change is reported once, however many frames later it is
    // read.
    static bool TipChanged(const FennLoadingScreen& screen) { return screen.PanelData()->tipText->text.AcquireChanged(); }

    LoadingInitialiser* initialiser = nullptr;
    GameLoadingScreenManager* loading = nullptr;
};

TEST_F(GameLoadingScreenTest, TheDefaultScreenIsTheGamesScreenHeadingForTheMapThroughTheGameUiManager) {
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name(), "uiscene_loading_screen");
    EXPECT_EQ(loading->GetUiManager(), initialiser->ui);
    EXPECT_EQ(screen->ToState(), ToState::Map);
    // Made without its data manager: it looks for it when it first wants a tip.
    EXPECT_EQ(screen->CurrentDataState(), DataState::WaitingForManager);
    try {
        loading->Initialise(true);
        // Reached only if the second Initialise does not throw.
        ADD_FAILURE() << "a second default screen was made";
    } catch (const sys::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Loading screen is already loaded/loading");
    }
}

TEST_F(GameLoadingScreenTest, TipsStartInTheFirstFrameTheDataIsThereAndComeFromTheListOfTheDestination) {
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);

    loading->Display(ToState::MiniGame, Flags::None, nullptr);
    EXPECT_FALSE(screen->GotTip());
    EXPECT_EQ(screen->CurrentDataState(), DataState::WaitingForData);  // the manager is there, its texts are not
    Step(3);
    EXPECT_EQ(Tip(*screen), "");

    // The sheets arrive while the screen is shown.
    auto handle = initialiser->dataManager->LoadAssets(nullptr);
    // Counted are the frames that began with the texts loaded.
    int framesWithData = 0;
    for (int frame = 0; frame < 40 && Tip(*screen).empty(); ++frame) {
        // Read before the step, so the frame in which the texts arrive is not counted. A count of
        // 1 means the next frame showed the tip; 2 would mean it came a frame late.
        if (initialiser->dataManager->LocalisationDataStorage()) ++framesWithData;
        Step();
    }
    EXPECT_EQ(framesWithData, 1) << "the first tip came in frame " << framesWithData << " with the texts there";
    EXPECT_TRUE(screen->GotTip());
    EXPECT_EQ(screen->CurrentDataState(), DataState::CyclingTips);
    Await(handle);

    // Each destination draws from its own list, both rows of it in time.
    struct DestinationCase {
        const char* name;
        ToState state;
        const std::vector<std::string>& tips;
    };
    const std::vector<DestinationCase> cases = {
        {"junction game", ToState::MiniGame, MiniGameTips},
        {"map", ToState::Map, MapTips},
        {"friends", ToState::Freinds, MapTips},
    };
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        loading->Hide(nullptr);
        Step(5);
        std::set<std::string> seen;
        for (int draw = 0; draw < 12; ++draw) {
            loading->Display(c.state, Flags::None, nullptr);
            EXPECT_EQ(screen->ToState(), c.state);
            // No frame is stepped after Display, so the call itself must have drawn from the new
            // list. A tip left over from the previous destination would enter the set and fail the
            // comparison.
            seen.insert(Tip(*screen));
        }
        EXPECT_EQ(seen, std::set<std::string>(c.tips.begin(), c.tips.end()));
    }
}

TEST_F(GameLoadingScreenTest, TheTipChangesEveryTipShowTimeWhileShownAndStopsWhenHidden) {
    LoadData();
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);
    loading->Display(ToState::Map, Flags::None, nullptr);
    ASSERT_TRUE(screen->GotTip());  // the data was there: the first tip comes with the display
    ASSERT_TRUE(TipChanged(*screen));

    // 0.033 s a tip, frames of 0.02 s, the time over carried on: 0.04, 0.08, 0.10, 0.14, 0.18, 0.20.
    std::vector<int> changes;
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        if (TipChanged(*screen)) changes.push_back(frame);
    }
    // After frame 2 the timer holds 0.04 - 0.033 = 0.007, after frame 4 0.014, and frame 5 brings
    // it to 0.034, hence two changes in a row. Restarting from zero would give 2, 4, 6, 8, 10.
    EXPECT_EQ(changes, (std::vector<int>{2, 4, 5, 7, 9, 10}));
    EXPECT_TRUE(MapTips[0] == Tip(*screen) || MapTips[1] == Tip(*screen)) << Tip(*screen);

    loading->Hide(nullptr);
    Step(10);
    // The flag was last read in frame 10, so a change in any of the ten frames since Hide would
    // still show here.
    EXPECT_FALSE(TipChanged(*screen));
    EXPECT_EQ(loading->CurrentScreen(), nullptr);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(GameLoadingScreenTest, AnEmptyTipListGivesAnEmptyTipAndNoFault) {
    // The junction game's rows filed under another area: its list is empty.
    Patch("localisationdata_storage.json", R"("Fennmoor.LocalisationDataStorageMinigameLoading")",
          R"("Fennmoor.LocalisationDataStorageTips")");
    LoadData();
    auto screen = InitialiseDefault();
    ASSERT_NE(screen, nullptr);
    loading->Display(ToState::MiniGame, Flags::None, nullptr);
    // The empty tip counts as got, so the screen does not go on waiting for one.
    EXPECT_TRUE(screen->GotTip());
    EXPECT_EQ(Tip(*screen), "");
    // Five frames are 0.10 s, enough for three tip changes at 0.033 s, so cycling over the empty
    // list is covered as well.
    Step(5);
    EXPECT_EQ(Tip(*screen), "");
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace Fennmoor::UiTests
