// The populator life cycle (start step, update registration, enable and disable pairing,
// destruction, animation) and the element values over the states a slot can be in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"

using namespace Quorvale::Ui;
using Quorvale::Execution::UpdateType;

namespace {

// Shows an image node's "disabled" slot as its own "hidden" flag and records its calls.
class ProbePopulator : public engine::ComponentT<ProbePopulator, UiPopulator> {
public:
    std::shared_ptr<UiDataStorageNodeImage> imageData;
    bool hidden = false;  // the widget's own value
    // Empty until Setup has found a node. Refresh dereferences it unchecked, so it relies on the
    // base class not refreshing before a Setup that answered true.
    std::optional<BooleanValue> disabled;
    // Shared, so that a test still reads it after the component is gone.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    UiDataStorageNode* Node() const override { return imageData.get(); }
    // A node of another class makes the cast throw before the assignment, so the earlier node
    // stays. Null passes through and clears it.
    void Register(std::shared_ptr<UiDataStorageNode> node) override { imageData = CastNode<UiDataStorageNodeImage>(node); }
    bool Setup() override {
        log->push_back("setup");
        // Answering false is how a missing node is made known to the base class, which then
        // switches the component off.
        if (!imageData) return false;
        disabled.emplace(SlotOf(imageData, &UiDataStorageNodeImage::disabled), hidden);
        return true;
    }
    void Refresh() override {
        log->push_back("refresh");
        hidden = disabled->Value();
    }
    void OnAnimate() override { log->push_back("animate"); }
    void Shutdown() override { log->push_back("shutdown"); }
    std::string Calls() { return Drain(*log); }
    // Static and given the list, so it also works on a log kept after the probe is destroyed. It
    // empties the list, so each reading covers only the calls since the last: "setup" and
    // "refresh" come out as "setup refresh", and a second reading gives "".
    static std::string Drain(std::vector<std::string>& calls) {
        std::string text;
        for (const auto& call : calls) text += (text.empty() ? "" : " ") + call;
        calls.clear();
        return text;
    }
};

// "badge" is the node the probe shows; "title" is there as a node of the wrong class for the cast
// test.
const char* const kAsset = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeImage","value":[{"identifier":"badge"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeText","value":[{"identifier":"title"}]}]})";

class UiPopulatorLifeCycle : public populator_test::PopulatorTest {
protected:
    void SetUp() override {
        PopulatorTest::SetUp();
        Load(kAsset);
        badge = Find<UiDataStorageNodeImage>("badge");
    }
    ProbePopulator* NewProbe(std::shared_ptr<UiDataStorageNode> node) {
        auto* object = engine::SceneObject::Create("Widget");
        auto* probe = object->AddComponent<ProbePopulator>();
        // Bound before the first Step, because Setup runs in that frame and reads the node.
        probe->Register(std::move(node));
        return probe;
    }
    std::shared_ptr<UiDataStorageNodeImage> badge;
};

TEST_F(UiPopulatorLifeCycle, StartStepSetsUpRegistersAndRefreshesInThatFrame) {
    ProbePopulator* probe = NewProbe(badge);
    // Set before the start step, so the very first refresh already has to deliver it.
    badge->disabled.SetValue(true);
    EXPECT_FALSE(probe->WasSetup());
    Step();
    EXPECT_TRUE(probe->WasSetup());
    EXPECT_TRUE(probe->IsRegisteredForUpdate(UpdateType::Update));
    EXPECT_FALSE(probe->IsRegisteredForUpdate(UpdateType::LateUpdate));
    // The start step's own refresh, then the frame's update.
    EXPECT_EQ(probe->Calls(), "setup refresh refresh");
    EXPECT_TRUE(probe->hidden);

    badge->disabled.SetValue(false);
    Step(2);
    // From the second frame on there is one refresh per frame, and no second set-up.
    EXPECT_EQ(probe->Calls(), "refresh refresh");
    EXPECT_FALSE(probe->hidden);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiPopulatorLifeCycle, WithoutItsNodeItIsSwitchedOffAndStaysInert) {
    ProbePopulator* probe = NewProbe(nullptr);
    Step();
    // A set-up that answers false is followed by neither a refresh nor an update.
    EXPECT_EQ(probe->Calls(), "setup");
    EXPECT_FALSE(probe->enabled());
    EXPECT_FALSE(probe->WasSetup());
    EXPECT_FALSE(probe->IsRegisteredForUpdate(UpdateType::Update));

    // Enabling again neither starts it nor registers it.
    probe->SetEnabled(true);
    Step(2);
    EXPECT_EQ(probe->Calls(), "");
    EXPECT_FALSE(probe->IsRegisteredForUpdate(UpdateType::Update));

    // Keeps the list alive, since the probe and its own pointer go with the object.
    auto log = probe->log;
    engine::DestroyImmediate(&probe->sceneObject());
    Step();
    // No "shutdown" either: it is paired with a successful set-up, and this probe never had one.
    EXPECT_EQ(ProbePopulator::Drain(*log), "");
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiPopulatorLifeCycle, DisableCancelsTheRegistrationAndEnableRestoresItAndRefreshesAtOnce) {
    ProbePopulator* probe = NewProbe(badge);
    Step();
    // Discards the calls of the start frame, so the checks below see only what follows.
    probe->Calls();

    probe->SetEnabled(false);
    EXPECT_FALSE(probe->IsRegisteredForUpdate(UpdateType::Update));
    // Changed while the probe is off. The widget keeps its old value until enabling refreshes it.
    badge->disabled.SetValue(true);
    Step(2);
    EXPECT_EQ(probe->Calls(), "");
    EXPECT_FALSE(probe->hidden);

    // Refreshed before the next update runs.
    probe->SetEnabled(true);
    EXPECT_TRUE(probe->IsRegisteredForUpdate(UpdateType::Update));
    EXPECT_EQ(probe->Calls(), "refresh");
    EXPECT_TRUE(probe->hidden);
    Step();
    // One refresh, not two: switching off and on again has not left a second registration behind.
    EXPECT_EQ(probe->Calls(), "refresh");

    // The same through the object's active flag.
    probe->sceneObject().SetActive(false);
    EXPECT_FALSE(probe->IsRegisteredForUpdate(UpdateType::Update));
    probe->sceneObject().SetActive(true);
    EXPECT_EQ(probe->Calls(), "refresh");
    EXPECT_TRUE(probe->IsRegisteredForUpdate(UpdateType::Update));
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiPopulatorLifeCycle, DestroyingASetUpPopulatorShutsItDownOnceAndEndsItsRegistration) {
    ProbePopulator* probe = NewProbe(badge);
    Step();
    probe->Calls();
    auto log = probe->log;
    // Becomes empty when the component is destroyed, unlike the raw pointer, which must not be
    // used after that.
    engine::Ref<ProbePopulator> ref(probe);
    engine::DestroyImmediate(&probe->sceneObject());
    // Steps on after the destruction, because a registration that survived would call the dead
    // component here.
    Step(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ProbePopulator::Drain(*log), "shutdown");
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiPopulatorLifeCycle, AnimatesOnlyWhileTheNodeIsDriven) {
    ProbePopulator* probe = NewProbe(badge);
    Step();
    probe->Calls();
    badge->StartAnimator();
    Step();
    // Animating comes before the refresh in the same frame, so the refresh shows what the
    // animation has just written.
    EXPECT_EQ(probe->Calls(), "animate refresh");
    badge->StopAnimator();
    Step();
    EXPECT_EQ(probe->Calls(), "refresh");
}

TEST_F(UiPopulatorLifeCycle, ABindingMadeWhileInactiveStartsWhenTheObjectIsActivated) {
    auto* object = engine::SceneObject::Create("Element");
    object->SetActive(false);
    auto* probe = object->AddComponent<ProbePopulator>();
    probe->Register(badge);
    // Frames pass without set-up while the object is inactive, and the start step is kept for
    // later, not lost.
    Step(2);
    EXPECT_EQ(probe->Calls(), "");
    object->SetActive(true);
    Step();
    // The same sequence as for an object that was active from the beginning.
    EXPECT_EQ(probe->Calls(), "setup refresh refresh");
}

TEST_F(UiPopulatorLifeCycle, RegisteringANodeOfAnotherClassFailsAndKeepsTheNode) {
    ProbePopulator* probe = NewProbe(badge);
    try {
        probe->Register(Find<UiDataStorageNodeText>("title"));
        // Reached only if Register returned normally.
        FAIL() << "no cast failure";
    } catch (const sys::InvalidCastException& e) {
        EXPECT_STREQ(e.what(),
                     "Unable to cast object of type 'Quorvale.Ui.UiDataStorageNodeText' to type "
                     "'Quorvale.Ui.UiDataStorageNodeImage'.");
    }
    EXPECT_EQ(probe->Node(), badge.get());
    // Null is no cast failure: it unbinds the probe.
    probe->Register(nullptr);
    EXPECT_EQ(probe->Node(), nullptr);
}

}  // namespace
