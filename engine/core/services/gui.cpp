/*
 * Records the controls that a GUI pass asks for and answers buttons from a queue of presses.
 * RunPass drops the records of the last pass and raises the event; its handlers then call the
 * label and layout methods, which append to the records. All of them share one state object and
 * the two static tints without a lock, so calls belong on one thread. Queued presses survive a
 * pass and wait until a button with their text is drawn.
 */
#include "engine/core/services/gui.hpp"

#include <algorithm>

#include "engine/core/services/exception_report.hpp"
#include "engine/lang/errors.hpp"

namespace engine {

namespace {

struct GuiState {
    GUISkin skin;
    std::vector<GuiRecord> records;
    std::vector<std::string> presses;
    sys::Event<> pass;
    int depth = 0;
};

GuiState& State() {
    static GuiState state;
    return state;
}

}  // namespace

sys::Color GUI::color = sys::Color::white;
sys::Color GUI::contentColor = sys::Color::white;

// Returns a reference into the skin, so a change to the result affects later controls that use
// that style.
GUIStyle& GUISkin::GetStyle(const std::string& styleName) {
    if (styleName == "label") return label;
    if (styleName == "button") return button;
    throw sys::ArgumentException("The skin has no style named '" + styleName + "'.", "styleName");
}

GUISkin& GUI::skin() { return State().skin; }

void GUI::Label(const sys::Rect& position, const std::string& text) { Label(position, text, skin().label); }

void GUI::Label(const sys::Rect& position, const std::string& text, const GUIStyle& style) {
    // Style and tints are copied here; later changes leave this record as it is. The depth is 0
    // because a placed label is outside any layout.
    Record({GuiRecord::Kind::Label, text, position, style, color, contentColor, 0});
}

void GUI::Record(GuiRecord record) { State().records.push_back(std::move(record)); }

bool GUI::TakePress(const std::string& text) {
    auto& presses = State().presses;
    auto it = std::find(presses.begin(), presses.end(), text);
    if (it == presses.end()) return false;
    // Removes just one entry: "OK" queued twice answers two buttons.
    presses.erase(it);
    return true;
}

void GUI::RunPass() {
    GuiState& state = State();
    state.records.clear();
    // A handler that threw between BeginVertical and EndVertical would otherwise leave its depth
    // to this pass.
    state.depth = 0;
    color = sys::Color::white;
    contentColor = sys::Color::white;
    try {
        state.pass.Raise();
    } catch (...) {
        ReportException("GUI pass", std::current_exception());
    }
}

sys::Event<>& GUI::Pass() { return State().pass; }

const std::vector<GuiRecord>& GUI::Records() { return State().records; }

void GUI::Press(const std::string& buttonText) { State().presses.push_back(buttonText); }

void GUI::Reset() {
    GuiState& state = State();
    state.skin = GUISkin{};
    state.records.clear();
    state.presses.clear();
    state.pass.Clear();
    state.depth = 0;
    color = sys::Color::white;
    contentColor = sys::Color::white;
}

bool GUILayout::Button(const std::string& text, const GUIStyle& style) {
    GUI::Record({GuiRecord::Kind::Button, text, sys::Rect{}, style, GUI::color, GUI::contentColor, State().depth});
    return GUI::TakePress(text);
}

// A button made after two calls without an end between them is recorded with depth 2.
void GUILayout::BeginVertical() { ++State().depth; }

void GUILayout::EndVertical() { State().depth = std::max(0, State().depth - 1); }

int GUILayout::depth() { return State().depth; }

}  // namespace engine
