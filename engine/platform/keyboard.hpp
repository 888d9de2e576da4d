#pragma once
// The device's on-screen text keyboard: opened with an initial text, it offers its current text and
// reports when the player is done or cancelled. No such keyboard exists on this machine:
// ScriptedKeyboard, the bound stand-in, opens keyboards that a test types into and closes.
#include <memory>
#include <string>
#include <vector>

namespace engine::keyboard {

class ITouchScreenKeyboard {
public:
    virtual ~ITouchScreenKeyboard() = default;
    virtual std::string Text() const = 0;
    virtual bool Done() const = 0;
    virtual bool WasCanceled() const = 0;
};

class IKeyboardService {
public:
    virtual ~IKeyboardService() = default;
    virtual std::shared_ptr<ITouchScreenKeyboard> Open(const std::string& text) = 0;
};

IKeyboardService& Keyboards();
// Null puts the stand-in back; returns the previous binding.
std::shared_ptr<IKeyboardService> SetKeyboards(std::shared_ptr<IKeyboardService> service);

// One open keyboard of the stand-in; the test plays the player.
class ScriptedTouchScreenKeyboard final : public ITouchScreenKeyboard {
public:
    explicit ScriptedTouchScreenKeyboard(std::string initial) : text_(std::move(initial)) {}
    std::string Text() const override { return text_; }
    bool Done() const override { return done_; }
    bool WasCanceled() const override { return canceled_; }

    void Type(std::string text) { text_ = std::move(text); }
    void Finish() { done_ = true; }
    // A cancelled keyboard is done as well.
    void Cancel() { done_ = canceled_ = true; }

private:
    std::string text_;
    bool done_ = false;
    bool canceled_ = false;
};

class ScriptedKeyboard final : public IKeyboardService {
public:
    std::shared_ptr<ITouchScreenKeyboard> Open(const std::string& text) override {
        opened.push_back(std::make_shared<ScriptedTouchScreenKeyboard>(text));
        return opened.back();
    }
    // The most recently opened keyboard, or null.
    std::shared_ptr<ScriptedTouchScreenKeyboard> Last() const { return opened.empty() ? nullptr : opened.back(); }
    std::vector<std::shared_ptr<ScriptedTouchScreenKeyboard>> opened;
};

}  // namespace engine::keyboard
