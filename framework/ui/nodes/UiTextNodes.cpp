/*
 * Builds the text that UI nodes display. A node's FormatText first produces its own content, such
 * as a rounded number, a countdown or a date, and then passes it to the common base, which fills
 * in {name} placeholders and adds the prefix and suffix. Numbers and dates are formatted for the
 * current culture at each call. The counting number gets its position from an animate node, so its
 * text changes as that node plays, and a timer depends on UpdateTimer being called with the
 * current time.
 */
#include "framework/ui/nodes/UiTextNodes.hpp"

#include <cmath>
#include <limits>

#include "framework/core/application/Locale.hpp"
#include "framework/ui/nodes/UiCulture.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"

namespace Quorvale::Ui {

// ---- text common ----

std::string UiDataStorageNodeTextCommon::FormatText(const std::string& text) {
    // Placeholders are replaced before the prefix and suffix are added, so a '{' in either of
    // those is shown as written.
    std::string formatted = ProcessSubstitutions(text);
    if (prefix.Assigned()) formatted = prefix.Value() + formatted;
    if (suffix.Assigned()) formatted += suffix.Value();
    return formatted;
}

// Replaces each {name} with the formatted text of the substitution node that has this identifier.
// With a node "n" showing 3 and no node "m", "Won {n} of {m}" becomes "Won 3 of {m}".
std::string UiDataStorageNodeTextCommon::ProcessSubstitutions(const std::string& text) {
    if (text.empty() || text.find('{') == std::string::npos) return text;
    std::string out;
    std::size_t copied = 0;
    // The search continues in the source text after the last closing brace, so braces that come
    // out of a replacement are not expanded again.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', copied)) {
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string::npos) {
            // A broken localised text would fail every frame: it is shown as it is.
            if (!unclosedLogged_) {
                unclosedLogged_ = true;
                DebugLogging::LogError(LogCategory, "Text '" + identifier + "' has a '{' without a '}' after it: " + text);
            }
            // Gives back the whole input and drops the replacements already collected in out.
            return text;
        }
        out.append(text, copied, open - copied);
        const std::string name = text.substr(open + 1, close - open - 1);
        UiDataStorageNodeTextCommon* found = nullptr;
        // Null entries are skipped, and the first node with a matching identifier wins.
        for (const auto& substitution : substitutionTextList) {
            if (substitution && substitution->identifier == name) {
                found = substitution.get();
                break;
            }
        }
        // The flag stops endless recursion. If A contains {B} and B contains {A}, A is marked
        // while B is formatted, so B leaves {A} as plain text.
        if (found && !found->substituting_ && found->Assigned()) {
            substituting_ = true;
            try {
                out += found->FormatText(found->AssignedText());
            } catch (...) {
                // The flag has to be cleared on an exception too, otherwise other texts would go
                // on treating this node as busy and leave its placeholder unfilled.
                substituting_ = false;
                throw;
            }
            substituting_ = false;
        } else {
            out.append(text, open, close - open + 1);
        }
        copied = close + 1;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

void UiDataStorageNodeTextCommon::RemapReferences(const ReferenceMap& referenceMap) {
    UiDataStorageNode::RemapReferences(referenceMap);
    // Taken by reference so that the map can replace the pointer in the list itself; a copy would
    // leave the list unchanged.
    for (auto& substitution : substitutionTextList) referenceMap.TryRemap<UiDataStorageNodeTextCommon>(substitution);
}

void UiDataStorageNodeText::OnInitialise() {
    UiDataStorageNodeTextCommon::OnInitialise();
    text.Initialise(LocalisationConverter());
}

// ---- numbers ----

void UiDataStorageNodeNumberText::Describe(sys::TypeBuilder<UiDataStorageNodeNumberText>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNodeNumberText", "Quorvale").Base<UiDataStorageNodeRawText>();
    // Stored by name, so the rows do not depend on the numeric order of the options.
    t.Field("valueRoundingOption", &UiDataStorageNodeNumberText::valueRoundingOption).EnumAsString();
    t.Field("infinityText", &UiDataStorageNodeNumberText::infinityText);
    t.Field("stringFormat", &UiDataStorageNodeNumberText::stringFormat);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeNumberText>);
}

namespace {
// Rounds down or up and stays within int: 2.7 gives 2 or 3, and 1e12 gives 2147483647.
double ToWhole(double value, bool up) {
    // A whole 32-bit number, saturated at its ends.
    const double rounded = up ? std::ceil(value) : std::floor(value);
    // Comparisons with NaN are false, so it would pass through the limits below unchanged.
    if (std::isnan(rounded)) return 0.0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return rounded < low ? low : rounded > high ? high : rounded;
}
}  // namespace

void UiDataStorageNodeNumberText::SetNumber(double value) {
    switch (valueRoundingOption) {
        case ValueRoundingOption::None: number = value; return;
        case ValueRoundingOption::FloorToInt: number = ToWhole(value, false); return;
        case ValueRoundingOption::CeilingToInt: number = ToWhole(value, true); return;
    }
    // Reached when the option holds a number that none of the cases covers.
    throw sys::InvalidOperationException("Unsupported rounding option: " + sys::EnumToString(valueRoundingOption));
}

// Infinity is tested first, so number is not used then. The culture is looked up at each call, and
// a change of locale shows the next time the text is formatted.
std::string UiDataStorageNodeNumberText::AssignedText() {
    if (infinity) return infinityText;
    const UiCulture& culture = UiCulture::For(Locale::CultureInfo().Name);
    if (stringFormat.empty()) return culture.FormatGeneral(number);
    return culture.FormatNumber(number, stringFormat);
}

std::string UiDataStorageNodeNumberText::FormatText(const std::string& text) {
    // The text passed in is ignored unless bypass is set; normally the node's own number is shown.
    return UiDataStorageNodeTextCommon::FormatText(bypass ? text : AssignedText());
}

void UiDataStorageNodeNumberCountText::Describe(sys::TypeBuilder<UiDataStorageNodeNumberCountText>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNodeNumberCountText", "Quorvale").Base<UiDataStorageNodeNumberText>();
    t.Field("animateCountDataStorage", &UiDataStorageNodeNumberCountText::animateCountDataStorage);
    t.Field("linearDuration", &UiDataStorageNodeNumberCountText::linearDuration);
    t.Field("perInterval", &UiDataStorageNodeNumberCountText::perInterval);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeNumberCountText>);
}

// Sets the range and the playing time of a count. With perInterval, linearDuration is the time per
// unit: 0.5 for a count from 100 to 130 gives a length of 15. The absolute difference keeps the
// length positive when counting down.
void UiDataStorageNodeNumberCountText::SetCountValues(double startValue, double targetValue) {
    startValue_ = startValue;
    targetValue_ = targetValue;
    float length = linearDuration;
    if (perInterval) length *= static_cast<float>(std::fabs(targetValue - startValue));
    if (!animateCountDataStorage) throw sys::NullReferenceException();
    animateCountDataStorage->SetAnimationTimeValues(length);
}

// Nothing is cached, so each call reflects the present position of the animate node. Between 0 and
// 200, a playback time of 0.25 gives 50.
double UiDataStorageNodeNumberCountText::RawCurrentValue() const {
    if (!animateCountDataStorage) throw sys::NullReferenceException();
    return Lerp(startValue_, targetValue_, animateCountDataStorage->NormalizedPlaybackTime());
}

// Rounds without the 32-bit limits that SetNumber applies, so very large values remain exact to a
// double here.
double UiDataStorageNodeNumberCountText::CurrentValue() const {
    const double raw = RawCurrentValue();
    if (valueRoundingOption == ValueRoundingOption::FloorToInt) return std::floor(raw);
    if (valueRoundingOption == ValueRoundingOption::CeilingToInt) return std::ceil(raw);
    return raw;
}

std::string UiDataStorageNodeNumberCountText::FormatText(const std::string& text) {
    // Has to run first because the base class formats the stored number. Rounding a second time
    // does not change a whole value; it only adds the limits.
    SetNumber(CurrentValue());
    return UiDataStorageNodeNumberText::FormatText(text);
}

void UiDataStorageNodeNumberCountText::RemapReferences(const ReferenceMap& referenceMap) {
    UiDataStorageNodeNumberText::RemapReferences(referenceMap);
    referenceMap.TryRemap<UiDataStorageNodeAnimate>(animateCountDataStorage);
}

// ---- timers ----

void UiDataStorageNodeTimer::Describe(sys::TypeBuilder<UiDataStorageNodeTimer>& t) {
    t.Named("Quorvale.Ui.UiDataStorageNodeTimer", "Quorvale").Base<UiDataStorageNodeRawText>();
    t.Field("unitLimit", &UiDataStorageNodeTimer::unitLimit);
    t.Field("disableAtZero", &UiDataStorageNodeTimer::disableAtZero);
    t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeTimer>);
}

// In Absolute mode endTime is a point in time: 1000 with a current time of 940 leaves 60, and a
// time past the end gives 0. In the other modes endTime is itself the remaining number of seconds.
int UiDataStorageNodeTimer::TimeRemaining() const {
    switch (mode) {
        case Mode::Absolute: return endTime - currentTime > 0 ? endTime - currentTime : 0;
        case Mode::Duration:
        case Mode::Relative: return endTime;
    }
    throw sys::InvalidOperationException("Unsupported mode: " + sys::EnumToString(mode));
}

// Returns true once, on the update that reaches the end. The timer then becomes Relative with zero
// left, so later calls stop at the first test. An endTime of zero or less does not trigger.
bool UiDataStorageNodeTimer::UpdateTimer(int time) {
    if (mode != Mode::Absolute) return false;
    currentTime = time;
    if (endTime > 0 && time >= endTime) {
        endTime = 0;
        mode = Mode::Relative;
        return true;
    }
    return false;
}

// Splits the seconds into units, then decides which to show and finally applies unitLimit. In
// Relative mode without a limit, 90061 gives "1d 1h 1m 1s".
std::string UiDataStorageNodeTimer::TimerText() const {
    const int total = TimeRemaining();
    int days = total / 86400;
    int hours = total % 86400 / 3600;
    int minutes = total % 3600 / 60;
    int seconds = total % 60;
    // The first hour after a full day counts as 24 hours, so 86400 reads "24h 0m 0s" in a
    // countdown instead of starting with "1d".
    if (days == 1 && hours == 0) {
        days = 0;
        hours = 24;
    }
    // The same idea for the first minute after a full hour: 3605 becomes "60m 5s".
    if (days == 0 && hours == 1 && minutes == 0) {
        hours = 0;
        minutes = 60;
    }
    // Requires zero seconds, so just exactly one minute becomes "60s"; 61 remains "1m 1s".
    if (days == 0 && hours == 0 && minutes == 1 && seconds == 0) {
        minutes = 0;
        seconds = 60;
    }
    // A total of zero still shows its seconds, which gives "0s" and not an empty text.
    const bool secondsShown = seconds > 0 || total == 0;
    bool showDays = days > 0;
    bool showHours = false;
    bool showMinutes = false;
    bool showSeconds = false;
    // A duration leaves out units that are zero, so 7200 shows hours alone, while the other modes
    // show "2h 0m 0s".
    if (mode == Mode::Duration) {
        if (days == 0 && hours == 0) {
            showMinutes = minutes > 0;
            showSeconds = secondsShown;
        } else {
            showHours = hours > 0 || minutes > 0 || secondsShown;
            // Zero minutes are kept between hours and seconds: 7205 reads "2h 0m 5s".
            showMinutes = minutes > 0 || (showHours && secondsShown);
            showSeconds = secondsShown;
        }
    } else {
        // Every unit below the largest one is shown, so the smaller units do not vanish and
        // reappear as a countdown passes zero in them.
        showHours = hours > 0 || days > 0;
        showMinutes = minutes > 0 || showHours;
        showSeconds = showMinutes || secondsShown;
    }
    // Counts units from the largest one shown. For 1d 2h 3m 4s, a limit of 3 drops the seconds, 2
    // also drops the minutes and 1 leaves the days. Other values set no limit.
    switch (unitLimit) {
        case 3:
            if (showDays) showSeconds = false;
            break;
        case 2:
            if (showDays) showMinutes = showSeconds = false;
            else if (showHours) showSeconds = false;
            break;
        case 1:
            if (showDays) showHours = showMinutes = showSeconds = false;
            else if (showHours) showMinutes = showSeconds = false;
            else if (showMinutes) showSeconds = false;
            break;
        default: break;
    }
    std::string text;
    if (showDays) text += std::to_string(days) + "d ";
    if (showHours) text += std::to_string(hours) + "h ";
    if (showMinutes) text += std::to_string(minutes) + "m ";
    if (showSeconds) text += std::to_string(seconds) + "s";
    return text;
}

std::string UiDataStorageNodeTimer::FormatText(const std::string& text) {
    // At zero the caller's text replaces the countdown, if the row asks for it.
    if (disableAtZero && TimeRemaining() == 0) return UiDataStorageNodeTextCommon::FormatText(text);
    return UiDataStorageNodeTextCommon::FormatText(TimerText());
}

// ---- time spans and dates ----

std::string UiDataStorageNodeTimeSpanText::FormatText(const std::string&) {
    // The sign is dropped, so a negative duration reads like a positive one.
    const std::int64_t ms = duration.count() < 0 ? -duration.count() : duration.count();
    // Minutes wrap at 60 and hours are not shown: 3723004 ms gives 2, 3 and 4, or "02:03:04" with
    // all three parts included.
    const std::int64_t parts[3] = {ms / 60000 % 60, ms / 1000 % 60, ms % 1000};
    const TimeMask masks[3] = {TimeMask::Minutes, TimeMask::Seconds, TimeMask::Milliseconds};
    std::string out;
    bool previous = false;
    if (timeMask != 0) {
        for (int i = 0; i < 3; ++i) {
            const bool included = IsSet(masks[i]);
            if (included) {
                if (previous) out += ":";
                const std::string digits = std::to_string(parts[i]);
                out += digits.size() < 2 ? "0" + digits : digits;
            }
            previous = included;
        }
    }
    return UiDataStorageNodeTextCommon::FormatText(out);
}

// Returns false and leaves dateText untouched when no time has been assigned; FormatText then
// shows the text it was given.
bool UiDataStorageNodeDateTime::TryGetDateTimeText(std::string& dateText) const {
    if (!time.Assigned()) return false;
    dateText = UiCulture::For(Locale::CultureInfo().Name).FormatDate(time.Value(), format);
    return true;
}

std::string UiDataStorageNodeDateTime::FormatText(const std::string& text) {
    std::string dateText;
    return UiDataStorageNodeTextCommon::FormatText(TryGetDateTimeText(dateText) ? dateText : text);
}

}  // namespace Quorvale::Ui
