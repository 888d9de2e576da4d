#pragma once
// The immediate-mode GUI of developer overlays, headless: every label and button a GUI pass asks
// for is recorded with its text, style, font size and colours (what a desktop front end would
// draw), and a button reports a press that a test or a front end queued for its text. The runtime
// runs one pass per frame, after the end-of-frame routines; components take part by subscribing
// to GUI::Pass() while they are enabled.
#include <string>
#include <vector>

#include "engine/lang/event.hpp"
#include "engine/lang/maths.hpp"

namespace engine {

enum class GuiAlignment { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GUIStyle {
    std::string name;
    int fontSize = 0;  // 0: the skin's default size
    GuiAlignment alignment = GuiAlignment::UpperLeft;
    sys::Color textColor = sys::Color::white;
    friend bool operator==(const GUIStyle&, const GUIStyle&) = default;
};

struct GUISkin {
    GUIStyle label{"label"};
    GUIStyle button{"button", 0, GuiAlignment::MiddleCenter};
    // "label" or "button"; another name is an argument error.
    GUIStyle& GetStyle(const std::string& styleName);
};

struct GuiRecord {
    enum class Kind { Label, Button };
    Kind kind = Kind::Label;
    std::string text;
    sys::Rect rect;      // screen pixels from the top left; empty for laid-out controls
    GUIStyle style;      // as it was when the control was made
    sys::Color color;    // GUI::color then
    sys::Color contentColor;
    int layoutDepth = 0; // nesting of vertical layouts around a laid-out control
    friend bool operator==(const GuiRecord&, const GuiRecord&) = default;
};

class GUI {
public:
    static GUISkin& skin();
    // Tints of the whole control and of its content; white until changed, reset by each pass.
    static sys::Color color;
    static sys::Color contentColor;

    static void Label(const sys::Rect& position, const std::string& text);
    static void Label(const sys::Rect& position, const std::string& text, const GUIStyle& style);

    // One pass: clears the records, the tints and the layout, raises Pass(). A handler that throws
    // is reported; as with every event, the handlers after it are skipped for that pass.
    static void RunPass();
    static sys::Event<>& Pass();
    // What the last (or running) pass drew, in order.
    static const std::vector<GuiRecord>& Records();
    // The next button with this text reports a press (once).
    static void Press(const std::string& buttonText);
    // Forgets the records, queued presses, the skin and the subscriptions.
    static void Reset();

private:
    friend class GUILayout;
    static void Record(GuiRecord record);
    static bool TakePress(const std::string& text);
};

class GUILayout {
public:
    // True when a press was queued for this text.
    static bool Button(const std::string& text, const GUIStyle& style);
    static void BeginVertical();
    // Unbalanced ends are ignored.
    static void EndVertical();
    static int depth();
};

}  // namespace engine
