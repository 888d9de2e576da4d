// The build's scene list (registration order) and the immediate-mode GUI pass of each frame.
#include "tests/engine/core/runtime_test_support.hpp"

#include "engine/core/services/gui.hpp"

namespace engine::testing {
namespace {

using BuildListTest = RuntimeTest;

TEST_F(BuildListTest, IndicesFollowTheFirstRegistrationAndLoadByIndex) {
    SceneCatalog::Register("Zeta", [](Scene s) { s.CreateObject("z"); });
    SceneCatalog::Register("Alpha", [](Scene s) { s.CreateObject("a"); });
    // Registering a known name again swaps its builder without adding an entry, so the count stays
    // at 2 and Alpha stays at index 1.
    SceneCatalog::Register("Zeta", [](Scene s) { s.CreateObject("z2"); });  // replaced, keeps its place
    EXPECT_EQ(SceneCatalog::sceneCountInBuild(), 2);
    EXPECT_EQ(SceneCatalog::BuildIndex("Zeta"), 0);
    EXPECT_EQ(SceneCatalog::BuildIndex("Alpha"), 1);
    EXPECT_EQ(SceneCatalog::BuildIndex("Missing"), -1);

    auto load = Scenes::LoadSceneAsync(1);
    Step(2);
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->error().empty()) << load->error();
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Alpha");
    EXPECT_EQ(Scenes::GetActiveScene().buildIndex(), 1);
    // A scene made in code has no entry in the list, hence -1, the same answer as for an unknown
    // name.
    EXPECT_EQ(Scenes::CreateScene("made in code").buildIndex(), -1);

    // With two entries the valid indices are 0 and 1, so 2 is the first one outside. The failure
    // arrives through the operation, and the active scene stays.
    auto outside = Scenes::LoadSceneAsync(2);
    Step(2);
    EXPECT_TRUE(outside->failed()) << "an index outside the list fails as an unknown name";
    EXPECT_EQ(Scenes::GetActiveScene().name(), "Alpha");

    // Removing an entry closes the gap: Alpha moves from 1 to 0, so an index is not a lasting key
    // for a scene.
    SceneCatalog::Unregister("Zeta");
    EXPECT_EQ(SceneCatalog::BuildIndex("Alpha"), 0);
}

// Draws a label and a button each pass; counts the presses it sees.
class Overlay final : public ComponentT<Overlay> {
public:
    Overlay() = default;
    Overlay(const Overlay&) = default;
    int presses = 0;
    // The subscription lasts as long as the component is enabled; this is why disabling the
    // overlay later leaves the pass without records.
    void OnEnable() override { id = GUI::Pass().Subscribe(this, &Overlay::OnGui); }
    void OnDisable() override { GUI::Pass().Unsubscribe(id); }
    void OnGui() {
        GUI::color = sys::Color::red;
        GUI::Label(sys::Rect(1, 2, 3, 4), "hello");
        GUILayout::BeginVertical();
        // Copies the style, so the larger font applies to this button and the skin keeps its own.
        GUIStyle big = GUI::skin().GetStyle("button");
        big.fontSize = 30;
        if (GUILayout::Button("Go", big)) ++presses;
        GUILayout::EndVertical();
    }
    sys::SubscriptionId id = 0;
};

TEST_F(BuildListTest, GuiPassRecordsEachFrameAndReportsQueuedPressesOnce) {
    auto* overlay = SceneObject::Create("overlay")->AddComponent<Overlay>();
    Step();
    ASSERT_EQ(GUI::Records().size(), 2u);
    // The label is drawn before BeginVertical and so has layout depth 0; the button inside the
    // group has depth 1.
    EXPECT_EQ(GUI::Records()[0], (GuiRecord{GuiRecord::Kind::Label, "hello", sys::Rect(1, 2, 3, 4), GUI::skin().label,
                                            sys::Color::red, sys::Color::white, 0}));
    EXPECT_EQ(GUI::Records()[1].style.fontSize, 30);
    EXPECT_EQ(GUI::Records()[1].layoutDepth, 1);
    GUI::Press("Go");
    // No control bears this name, so the press must pass without effect. The two frames that
    // follow would count "Go" twice if a press were not used up by the pass that reports it.
    GUI::Press("Nobody");
    Step(2);
    EXPECT_EQ(overlay->presses, 1);
    EXPECT_EQ(GUI::Records().size(), 2u) << "each pass starts afresh";
    EXPECT_EQ(GUI::color, sys::Color::red) << "tints stay until the next pass clears them";
    overlay->SetEnabled(false);
    Step();
    EXPECT_TRUE(GUI::Records().empty());
    EXPECT_THROW(GUI::skin().GetStyle("box"), sys::ArgumentException);
}

}  // namespace
}  // namespace engine::testing
