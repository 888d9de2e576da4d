#pragma once
// Input modules: each frame the event system's module turns input into pointer events.
//
// The standalone module reads the engine's touches, or the mouse (pointer id -1) while no touch is
// down. Per pointer it ray casts, sends exit and enter as the object under the pointer changes,
// down on press (through the hierarchy), up and click on release (click only when released over
// the object that took the press), and begin drag, drag and end drag once the pointer moved past
// the drag threshold. A drag that begins on another object than the press cancels the click.
// Process is virtual so a module can add its own steps around the standard ones.
#include "engine/core/input/input.hpp"
#include "engine/ui/event_system.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace engine::ui {

class BaseInputModule : public Behaviour {
public:
    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int pointerId) const = 0;
    // The event system on the same object, or null.
    EventSystem* eventSystem() const { return GetComponent<EventSystem>(); }

protected:
    BaseInputModule() = default;
    BaseInputModule(const BaseInputModule&) = default;
};

class StandaloneInputModule : public ComponentT<StandaloneInputModule, BaseInputModule> {
public:
    static constexpr int kMouseLeftId = -1;

    StandaloneInputModule() = default;
    StandaloneInputModule(const StandaloneInputModule&) : ComponentT() {}

    void Process() override;
    // True when the module has data for the pointer and its entered object exists.
    bool IsPointerOverGameObject(int pointerId) const override;

    // The data kept for a pointer, or null.
    PointerEventData* GetLastPointerEventData(int pointerId) const;

    // Brings the pointer's data up to this frame (position, delta and current ray cast; once per
    // frame, later calls in the frame return the same) and tells whether it was pressed or
    // released in this frame.
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    PointerEventData& GetMousePointerEventData(bool& pressed, bool& released);

    void OnDisable() override;

    static void Describe(sys::TypeBuilder<StandaloneInputModule>& t);

protected:
    void ProcessTouchEvents();
    void ProcessMouseEvent();
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
    void RemovePointerData(int pointerId);

private:
    struct Entry {
        std::shared_ptr<PointerEventData> data;
        std::int64_t updatedFrame = -1;
    };
    PointerEventData& Refresh(int pointerId, const sys::Vector2& position);

    std::map<int, Entry> pointers_;
};

}  // namespace engine::ui
