/*
 * Turns the values held by data nodes into the text a panel shows. AssignedText gives a node's own
 * text and FormatText dresses the text it is given, and the kinds of text differ in which of the
 * two they override. A placeholder is filled with another node's formatted text, so texts can
 * nest, and a flag in the common base ends the nesting when nodes refer to each other in a ring.
 * Nodes that refer to others take part in RemapReferences and DropReferences; the overrides
 * written out here call their base before they see to their own members.
 */
#pragma once
// What a panel shows as text: texts with prefix, suffix and substitutions, numbers, counting
// numbers, timers, time spans and dates. The text bindings call FormatText every frame.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace Quorvale::Ui {

// A forward declaration is enough for the NodeRef held below; source that uses the members of this
// type has to include its header as well.
class UiDataStorageNodeAnimate;

class UiDataStorageNodeTextCommon : public UiDataStorageNode {
public:
    static inline const DebugLogging::Category LogCategory{"Quorvale.Ui.UiDataStorageNodeText"};

    StringValue prefix;
    StringValue suffix;
    ColourValue colour;
    // The elements have the common base type, so a placeholder can stand for a localised text, a
    // number, a timer or a date alike.
    std::vector<NodeRef<UiDataStorageNodeTextCommon>> substitutionTextList;

    virtual bool Assigned() const = 0;
    virtual std::string AssignedText() = 0;
    // Substitutions, then the prefix in front and the suffix behind when they are assigned.
    virtual std::string FormatText(const std::string& text);
    // Every "{name}" whose substitution node is assigned becomes that node's formatted text. A
    // "{" without a "}" after it leaves the text as it is (logged once per node). A node that is
    // already being substituted further up keeps its placeholder.
    std::string ProcessSubstitutions(const std::string& text);

    void RemapReferences(const ReferenceMap& referenceMap) override;
    void DropReferences() override {
        UiDataStorageNode::DropReferences();
        substitutionTextList.clear();
    }

    // No factory is set here: the class is abstract and cannot be created itself.
    static void Describe(sys::TypeBuilder<UiDataStorageNodeTextCommon>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeTextCommon", "Quorvale").Base<UiDataStorageNode>();
        t.Field("prefix", &UiDataStorageNodeTextCommon::prefix);
        t.Field("suffix", &UiDataStorageNodeTextCommon::suffix);
        t.Field("colour", &UiDataStorageNodeTextCommon::colour);
        t.Field("substitutionTextList", &UiDataStorageNodeTextCommon::substitutionTextList);
    }

private:
    // Text is formatted every frame, so without this flag a single unclosed brace would write the
    // same log line again and again.
    bool unclosedLogged_ = false;
    // Set while this node's substitutions are being made: a node that (through others) substitutes
    // itself keeps that placeholder instead of recursing without end.
    bool substituting_ = false;
};

// Adds the slot that holds the text, so that the common base can format without knowing the slot's
// type. TSlot must offer RemapReference, and the classes derived from this one also call Assigned
// on it.
template <class TSlot>
class UiDataStorageNodeTextCommonT : public UiDataStorageNodeTextCommon {
public:
    TSlot text;
    void RemapReferences(const ReferenceMap& referenceMap) override {
        UiDataStorageNodeTextCommon::RemapReferences(referenceMap);
        text.RemapReference(referenceMap);
    }
};

class UiDataStorageNodeText : public UiDataStorageNodeTextCommonT<UiDataStorageNode::LocalisationValue> {
public:
    bool Assigned() const override { return text.Assigned(); }
    std::string AssignedText() override { return text.Text(); }
    // The slot gets the manager's converter.
    void OnInitialise() override;
    static void Describe(sys::TypeBuilder<UiDataStorageNodeText>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeText", "Quorvale").Base<UiDataStorageNodeTextCommon>();
        // The slot is declared in the template base, so the plain expression would have the type
        // of a pointer to a member of that base. The cast makes it a pointer to a member of this
        // class, the type being described.
        t.Field("text", static_cast<LocalisationValue UiDataStorageNodeText::*>(&UiDataStorageNodeText::text));
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeText>);
    }
};

// The number, timer, time span and date nodes derive from this class, so they carry this string
// slot beside the values of their own.
class UiDataStorageNodeRawText : public UiDataStorageNodeTextCommonT<UiDataStorageNode::StringValue> {
public:
    bool Assigned() const override { return text.Assigned(); }
    std::string AssignedText() override { return text.Value(); }
    static void Describe(sys::TypeBuilder<UiDataStorageNodeRawText>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeRawText", "Quorvale").Base<UiDataStorageNodeTextCommon>();
        t.Field("text", static_cast<StringValue UiDataStorageNodeRawText::*>(&UiDataStorageNodeRawText::text));
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeRawText>);
    }
};

class UiDataStorageNodeNumberText : public UiDataStorageNodeRawText {
public:
    enum class ValueRoundingOption { None = 0, FloorToInt = 1, CeilingToInt = 2 };

    ValueRoundingOption valueRoundingOption = ValueRoundingOption::FloorToInt;
    std::string infinityText;
    std::string stringFormat;
    double number = 0.0;
    bool infinity = false;
    bool bypass = false;

    void SetNumber(double value);
    // A number is there from the start (0), so the node counts as assigned even when SetNumber was
    // not called and the inherited text slot is empty. A placeholder that names this node is
    // therefore filled.
    bool Assigned() const override { return true; }
    std::string AssignedText() override;
    std::string FormatText(const std::string& text) override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeNumberText>& t);
};

class UiDataStorageNodeNumberCountText : public UiDataStorageNodeNumberText {
public:
    NodeRef<UiDataStorageNodeAnimate> animateCountDataStorage;
    float linearDuration = 1.0f;
    bool perInterval = false;

    void SetCountValues(double startValue, double targetValue);
    double StartValue() const noexcept { return startValue_; }
    void SetStartValue(double value) noexcept { startValue_ = value; }
    double TargetValue() const noexcept { return targetValue_; }
    void SetTargetValue(double value) noexcept { targetValue_ = value; }
    double RawCurrentValue() const;
    double CurrentValue() const;
    // The result is not held between the two ends: from 100 to 200, an alpha of 0.25 gives 125 and
    // an alpha of 1.5 gives 250. Callers that must not overshoot have to limit alpha themselves.
    static double Lerp(double start, double target, double alpha) { return start + (target - start) * alpha; }
    std::string FormatText(const std::string& text) override;
    void RemapReferences(const ReferenceMap& referenceMap) override;
    void DropReferences() override {
        UiDataStorageNodeNumberText::DropReferences();
        animateCountDataStorage.reset();
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeNumberCountText>& t);

private:
    double startValue_ = 0.0;
    double targetValue_ = 0.0;
};

class UiDataStorageNodeTimer : public UiDataStorageNodeRawText {
public:
    enum class Mode { Absolute = 0, Duration = 1, Relative = 2 };

    int unitLimit = 0;
    // What this number means depends on mode: an end time, a length or the time left. The setters
    // below write both together; code that assigns one directly has to keep the other in step.
    int endTime = 0;
    int currentTime = 0;
    Mode mode = Mode::Absolute;
    bool disableAtZero = false;

    void SetEndTime(int seconds) {
        endTime = seconds;
        mode = Mode::Absolute;
    }
    void SetDuration(int seconds) {
        endTime = seconds;
        mode = Mode::Duration;
    }
    void SetTimeRemaining(int seconds) {
        endTime = seconds;
        mode = Mode::Relative;
    }
    // This differs from SetEndTime(0) in the mode it leaves behind: the timer is no longer an
    // absolute one, so UpdateTimer does not report it as ended.
    void ClearEndTime() {
        endTime = 0;
        mode = Mode::Relative;
    }
    int TimeRemaining() const;
    // Absolute timers only: true once, when the time passes a positive end time.
    bool UpdateTimer(int time);
    std::string TimerText() const;
    std::string FormatText(const std::string& text) override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeTimer>& t);
};

class UiDataStorageNodeTimeSpanText : public UiDataStorageNodeRawText {
public:
    enum class TimeMask : std::uint32_t { None = 0, Milliseconds = 1, Seconds = 2, Minutes = 4, All = 7 };

    // Holds the TimeMask bits as a plain number. The start value 7 is All (1 + 2 + 4), so a new
    // node has every unit switched on.
    std::uint32_t timeMask = 7;
    // Whole milliseconds are what the text shows.
    std::chrono::milliseconds duration{0};

    void ClearMask() { timeMask = 0; }
    // Bits are only added here, so choosing a single unit takes a ClearMask first: 0 | 4 leaves
    // just Minutes, while 7 | 4 is still All.
    void AddMask(TimeMask mask) { timeMask |= static_cast<std::uint32_t>(mask); }
    // A combined mask counts as set when all of its bits are. With timeMask 6, Minutes (4) is set,
    // but All is not, since 6 & 7 is 6. None needs its own case: (timeMask & 0) == 0 holds for
    // every mask, so it is taken to ask whether the mask is empty.
    bool IsSet(TimeMask mask) const {
        const auto bits = static_cast<std::uint32_t>(mask);
        return bits == 0 ? timeMask == 0 : (timeMask & bits) == bits;
    }
    std::string FormatText(const std::string& text) override;

    // The duration is not a registered field; the mask is the one value of its own that this type
    // registers.
    static void Describe(sys::TypeBuilder<UiDataStorageNodeTimeSpanText>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeTimeSpanText", "Quorvale").Base<UiDataStorageNodeRawText>();
        t.Field("timeMask", &UiDataStorageNodeTimeSpanText::timeMask);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeTimeSpanText>);
    }
};

class UiDataStorageNodeDateTime : public UiDataStorageNodeRawText {
public:
    IntegerValue time;
    std::string format;

    bool TryGetDateTimeText(std::string& dateText) const;
    std::string FormatText(const std::string& text) override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeDateTime>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeDateTime", "Quorvale").Base<UiDataStorageNodeRawText>();
        t.Field("time", &UiDataStorageNodeDateTime::time);
        t.Field("format", &UiDataStorageNodeDateTime::format);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeDateTime>);
    }
};

}  // namespace Quorvale::Ui

// The enumerators are listed by name, so one added to either enum has to be added here too.
// TimeMask has no entry because its field is registered as a plain integer.
SYS_ENUM(Quorvale::Ui::UiDataStorageNodeNumberText::ValueRoundingOption,
         "Quorvale.Ui.UiDataStorageNodeNumberText+ValueRoundingOption", None, FloorToInt, CeilingToInt)
SYS_ENUM(Quorvale::Ui::UiDataStorageNodeTimer::Mode, "Quorvale.Ui.UiDataStorageNodeTimer+Mode", Absolute, Duration,
         Relative)
