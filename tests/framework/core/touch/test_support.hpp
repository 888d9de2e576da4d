#pragma once
// Fixture of the touch tests: one scene whose initialiser acquires the touch manager and an input
// handler that can claim touches, a recorder of the manager's notifications and events in the
// order they arrive, and scripted input played one frame per engine frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "framework/core/touch/IInputHandlerManager.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {

// A manager that claims every touch while blocked (as the UI does while its input is blocked).
class InputBlockerManager : public engine::ComponentT<InputBlockerManager, Manager>, public IInputHandlerManager {
public:
    InputBlockerManager() = default;
    InputBlockerManager(const InputBlockerManager& other) : NotificationManagement::INotificationListener(), ComponentT(other) {}
    bool IsHandlingInput(int pointerId) const override {
        (void)pointerId;
        return blocked;
    }
    bool blocked = false;
};

// The UI's pointer test, answered from a switch.
class SwitchablePointerOverUi : public engine::IPointerOverUi {
public:
    bool IsPointerOverUi(int pointerId) override {
        (void)pointerId;
        return over;
    }
    bool over = false;
};

inline std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

class TouchRecorder : public NotificationManagement::INotificationListener {
public:
    std::vector<std::string> log;
    std::shared_ptr<TouchableObjectList> lastTouchedObjects;

    void Attach(TouchManager& manager, NotificationManagement::NotificationManager& bus) {
        using NotificationManagement::NotificationManager;
        auto count = [](const TouchDataList& list) { return std::to_string(list.Count()); };
        bus.Listen<NotificationFirstTouchBegun>(this, [this](const NotificationFirstTouchBegun& n) {
            lastTouchedObjects = n.TouchedObjects;
            log.push_back(std::string("FirstTouchBegun") + (n.TouchedTouchableObject ? "(hit)" : ""));
        });
        bus.Listen<NotificationFirstTouchBegunOverUi>(this, [this](const auto&) { log.push_back("FirstTouchBegunOverUi"); });
        bus.Listen<NotificationAdditionalTouchBegun>(
            this, [this, count](const NotificationAdditionalTouchBegun& n) { log.push_back("AdditionalTouchBegun:" + count(n.CurrentTouches)); });
        bus.Listen<NotificationSingleTouchContinues>(this, [this](const NotificationSingleTouchContinues& n) {
            lastTouchedObjects = n.TouchedObjects;
            log.push_back(std::string("SingleTouchContinues") + (n.TouchedTouchableObject ? "(hit)" : ""));
        });
        bus.Listen<NotificationSingleTouchContinuesOverUi>(this,
                                                           [this](const auto&) { log.push_back("SingleTouchContinuesOverUi"); });
        bus.Listen<NotificationSingleTouchAndLift>(this, [this](const NotificationSingleTouchAndLift& n) {
            log.push_back(std::string("SingleTouchAndLift") + (n.TouchedObjectOrUi ? "(hit)" : ""));
        });
        bus.Listen<NotificationSingleUiTouchAndLift>(this, [this](const auto&) { log.push_back("SingleUiTouchAndLift"); });
        bus.Listen<NotificationMultiTouchContinues>(
            this, [this, count](const NotificationMultiTouchContinues& n) { log.push_back("MultiTouchContinues:" + count(n.Touches)); });
        bus.Listen<NotificationTouchedLifted>(
            this, [this, count](const NotificationTouchedLifted& n) { log.push_back("TouchedLifted:" + count(n.RemainingTouches)); });
        bus.Listen<NotificationNoTouches>(
            this, [this](const NotificationNoTouches& n) { log.push_back("NoTouches:" + Fixed(n.InactivityTimeInSeconds)); });
        bus.Listen<NotificationIsTouchingScreen>(this, [this](const auto&) { log.push_back("TouchingScreen"); });
        bus.Listen<NotificationInputSwipe>(this, [this](const NotificationInputSwipe& n) {
            log.push_back("Swipe:" + sys::ToString(n.SwipeData->SwipeDirection()));
        });
        bus.Listen<NotificationInputTilt>(
            this, [this](const NotificationInputTilt& n) { log.push_back("Tilt:" + Fixed(n.TiltData->DeltaTilt())); });
        bus.Listen<NotificationInputZoom>(
            this, [this](const NotificationInputZoom& n) { log.push_back("Zoom:" + Fixed(n.ZoomData->DeltaZoom())); });
        bus.Listen<NotificationInputRotate>(
            this, [this](const NotificationInputRotate& n) { log.push_back("Rotate:" + Fixed(n.RotateData->DeltaRotate())); });
        manager.OnTouchBegin.Subscribe([this](const std::shared_ptr<TouchData>& t) { log.push_back("Begin:" + std::to_string(t->FingerId)); });
        manager.OnTouchContinues.Subscribe(
            [this](const std::shared_ptr<TouchData>& t) { log.push_back("Continues:" + std::to_string(t->FingerId)); });
        manager.OnTouchEnd.Subscribe([this](const std::shared_ptr<TouchData>& t) { log.push_back("End:" + std::to_string(t->FingerId)); });
    }
};

class TouchTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        engine::Input::Reset();
        engine::PointerOverUi::Install(pointerTest);
        RegisterScene("Touch", [](ScriptedInitialiser& i) {
            i.AcquireManager<TouchManager>();
            i.AcquireManager<InputBlockerManager>();
        });
        FirstScene("Touch");
        ASSERT_TRUE(reports.empty()) << reports.front();
        touch = Registry()->GetManager<TouchManager>();
        blocker = Registry()->GetManager<InputBlockerManager>();
        ASSERT_NE(touch, nullptr);
        recorder.Attach(*touch, *touch->Initialiser()->NotificationManager());
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::PointerOverUi::Install(nullptr);
        ManagersTest::TearDown();
    }

    // Plays the script, one engine frame per scripted frame, and returns what each frame raised.
    std::vector<std::vector<std::string>> Play(const engine::InputScript& script) {
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
        std::vector<std::vector<std::string>> frames;
        for (std::size_t i = 0; i < script.FrameCount(); ++i) frames.push_back(StepRecorded());
        return frames;
    }
    std::vector<std::string> StepRecorded(double delta = 0.02) {
        recorder.log.clear();
        driver.Step(delta);
        return recorder.log;
    }

    TouchManager* touch = nullptr;
    InputBlockerManager* blocker = nullptr;
    std::shared_ptr<SwitchablePointerOverUi> pointerTest = std::make_shared<SwitchablePointerOverUi>();
    TouchRecorder recorder;
};

}  // namespace Quorvale::testing
