#pragma once
// Scripted input: a list of frames, each a list of events, fed to Input one frame per BeginFrame.
// Used by tests and demos to play touch sequences deterministically.
#include "engine/core/input/input.hpp"

#include <cstddef>
#include <vector>

namespace engine {

class InputScript {
public:
    // Starts the next frame; events added afterwards belong to it. The first event added without
    // a Frame() call opens frame 0.
    InputScript& Frame();
    // n frames without events (a finger resting, a pause between taps).
    InputScript& Idle(int frames);

    InputScript& TouchDown(int fingerId, float x, float y, float pressure = 1.0f);
    InputScript& TouchMove(int fingerId, float x, float y);
    InputScript& TouchUp(int fingerId, float x, float y);
    InputScript& TouchCancel(int fingerId, float x, float y);
    InputScript& MouseDown(int button, float x, float y);
    InputScript& MouseUp(int button, float x, float y);
    InputScript& MouseMove(float x, float y);
    InputScript& KeyDown(KeyCode key);
    InputScript& KeyUp(KeyCode key);
    InputScript& Add(const InputEvent& e);

    const std::vector<std::vector<InputEvent>>& Frames() const { return frames_; }
    std::size_t FrameCount() const { return frames_.size(); }

private:
    std::vector<InputEvent>& Current();
    std::vector<std::vector<InputEvent>> frames_;
};

// Hands out one scripted frame per Poll; after the last one it reports no events.
class ScriptedInput final : public IInputSource {
public:
    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
    void Poll(std::vector<InputEvent>& events) override;
    bool Finished() const { return next_ >= script_.FrameCount(); }
    std::size_t NextFrame() const { return next_; }

private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace engine
