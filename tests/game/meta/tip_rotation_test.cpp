// The contextual tips stepped frame by frame: one untriggered tip a frame, the skips of a closed
// panel and a missing element, the display delay, the show count and a tap during the delay.
#include <gtest/gtest.h>

#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "tests/game/meta/meta_fixture.hpp"

namespace Fennmoor::MetaTests {
namespace {

class TipRotationTest : public MetaSceneTest {
protected:
    void SetUp() override {
        MetaSceneTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(fm_support::SourceDir()) / "tests/game/meta/fixtures/meta_tips.json",
                                   content.root() / "content/Resources/Data/data_tips.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Store(State::SecondOpenChest);
        Enter(false);
        // Driven by hand: the manager's own frame step stays unregistered.
        manager().SetupTipEvaluation();
        manager().panel = std::make_shared<OnboardingManager::Panel>(nullptr, nullptr);
        manager().panel->Setup(&manager());
        manager().uiPanelMap["MapHud"] = std::make_shared<Quorvale::Ui::UiManager::Panel>(nullptr, nullptr);
        profile().ChestList = NewRecordList<Profile::Chest>();
    }
    OnboardingManager& manager() { return *scene->onboarding; }
    std::shared_ptr<OnboardingManager::Tip> TipAt(int index) { return manager().tipMap.at(index).second; }
    // The chest tip's element, known and shown on screen.
    void KnowChestSlot() {
        auto node = std::make_shared<Quorvale::Ui::UiDataStorageNodeTransform>();
        node->RegisterInstance("slot", true, {10.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 20.0f, 20.0f});
        TipAt(0)->nodeTransform = node;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) manager().ProcessTips(1);
    }
    std::string Triggered() { return manager().triggeredTip ? manager().triggeredTip->Data->id : "none"; }
};

TEST_F(TipRotationTest, OneUntriggeredTipAFrameAndTheSkips) {
    ASSERT_EQ(manager().tipMap.size(), 3u);
    EXPECT_EQ(manager().tipMap[0].first, "chest_waiting") << "the sheet's order";
    // No chest, nothing upgradable: the first two fail on their triggers.
    Frame();
    EXPECT_EQ(manager().processTipIndex, 1);
    Frame();
    EXPECT_EQ(manager().processTipIndex, 2);
    EXPECT_EQ(TipAt(1)->delayTimer, 0.0f) << "a tip whose panel is not open is skipped without delay";
    // The hint's panel is open but lacks its element: not looked up again for a second.
    Frame();
    EXPECT_EQ(manager().processTipIndex, 0);
    EXPECT_FLOAT_EQ(TipAt(2)->delayTimer, 1.0f);
    EXPECT_EQ(Triggered(), "none");
    Frame(3);
    EXPECT_LT(TipAt(2)->delayTimer, 1.0f);
    EXPECT_GT(TipAt(2)->delayTimer, 0.9f);

    // While visiting a friend's town nothing is evaluated.
    session().SetVisiting(true);
    const int at = manager().processTipIndex;
    Frame(5);
    EXPECT_EQ(manager().processTipIndex, at);
}

TEST_F(TipRotationTest, ShowCountDelayAndATapDuringTheDelay) {
    profile().AddChest(std::make_shared<Profile::Chest>("bronzepack"));
    KnowChestSlot();
    Frame();
    EXPECT_EQ(Triggered(), "chest_waiting");
    // A tap during the delay clears the trigger without counting.
    manager().DismissTip();
    EXPECT_EQ(Triggered(), "none");
    EXPECT_EQ(TipAt(0)->TimesShown(), 0);

    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        while (Triggered() == "none") Frame();
        ASSERT_EQ(Triggered(), "chest_waiting") << "its turn in the rotation came back";
        Frame(2);
        EXPECT_FALSE(TipAt(0)->Shown() && shown == 1) << "0.04 s is within the 0.05 s delay";
        Frame();
        EXPECT_TRUE(TipAt(0)->Shown());
        // A press on the guide panel only dismisses a contextual tip: the flow stays.
        manager().panel->PressWholeScreen();
        EXPECT_EQ(manager().CurrentState(), State::SecondOpenChest);
        EXPECT_EQ(Triggered(), "none");
        EXPECT_EQ(TipAt(0)->TimesShown(), shown);
        EXPECT_EQ(Stored("tip_chest_waiting"), shown);
    }
    // Shown twice: never triggered again.
    Frame(12);
    EXPECT_NE(Triggered(), "chest_waiting");
}

TEST_F(TipRotationTest, AnUnknownVariableIsAnError) {
    try {
        manager().tipVariableEvaluator->Evaluate("moon_phase");
        ADD_FAILURE() << "no error";
    } catch (const sys::NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Variable: moon_phase: has not been implemented");
    }
}

}  // namespace
}  // namespace Fennmoor::MetaTests
