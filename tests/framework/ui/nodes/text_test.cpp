// Text nodes: substitutions, numbers, counters, timers, time spans and dates in the en-US table.
#include <gtest/gtest.h>

#include "framework/ui/nodes/UiCulture.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"
#include "tests/support/error_capture.hpp"
#include "tests/support/log_capture.hpp"

using namespace Quorvale::Ui;
using Quorvale::KilnScriptableObject;

namespace {

using Timer = UiDataStorageNodeTimer;

// One timer row. The seconds go straight into endTime, and a unitLimit of 0 sets no limit on the
// units shown.
struct TimerCase {
    Timer::Mode mode;
    int seconds;
    int unitLimit;
    const char* text;
};

class TimerTexts : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTexts, FollowTheUnitRules) {
    const auto& c = GetParam();
    auto timer = KilnScriptableObject::CreateInstance<Timer>();
    timer->endTime = c.seconds;
    timer->mode = c.mode;
    timer->unitLimit = c.unitLimit;
    EXPECT_EQ(timer->TimerText(), c.text);
}

// A larger unit appears once the whole count of the smaller one passes its size, not when it
// reaches it: 60 stays "60s" while 61 is "1m 1s", and 86405 is 24 whole hours, so it shows no
// days. Duration drops zero units at the end, as in "60m " for 3600, but keeps a zero between
// others, as in "24h 0m 5s". A unit limit cuts from the small end: 90061 is 1d 1h 1m 1s, and a
// limit of 2 leaves "1d 1h ". The trailing space belongs to the result.
INSTANTIATE_TEST_SUITE_P(
    UiTimer, TimerTexts,
    ::testing::Values(TimerCase{Timer::Mode::Relative, 0, 0, "0s"}, TimerCase{Timer::Mode::Relative, 59, 0, "59s"},
                      TimerCase{Timer::Mode::Relative, 60, 0, "60s"}, TimerCase{Timer::Mode::Relative, 61, 0, "1m 1s"},
                      TimerCase{Timer::Mode::Relative, 3600, 0, "60m 0s"},
                      TimerCase{Timer::Mode::Relative, 3725, 0, "1h 2m 5s"},
                      TimerCase{Timer::Mode::Relative, 86400, 0, "24h 0m 0s"},
                      TimerCase{Timer::Mode::Relative, 90000, 0, "1d 1h 0m 0s"},
                      TimerCase{Timer::Mode::Duration, 3600, 0, "60m "},
                      TimerCase{Timer::Mode::Duration, 90000, 0, "1d 1h "},
                      TimerCase{Timer::Mode::Duration, 86405, 0, "24h 0m 5s"},
                      TimerCase{Timer::Mode::Relative, 90061, 3, "1d 1h 1m "},
                      TimerCase{Timer::Mode::Relative, 90061, 2, "1d 1h "},
                      TimerCase{Timer::Mode::Relative, 3725, 2, "1h 2m "},
                      TimerCase{Timer::Mode::Relative, 3725, 1, "1h "}));

TEST(UiTimer, AnAbsoluteTimerExpiresOnceIntoARelativeZero) {
    auto timer = KilnScriptableObject::CreateInstance<Timer>();
    // An end time of 0 means no timer is running, so even a much later clock does not expire it.
    timer->SetEndTime(0);
    EXPECT_FALSE(timer->UpdateTimer(1000));
    timer->SetEndTime(100);
    // The argument is the current time, and the node remembers it: 100 - 40 leaves the 60 read on
    // the next line.
    EXPECT_FALSE(timer->UpdateTimer(40));
    EXPECT_EQ(timer->TimeRemaining(), 60);
    // The first update past the end returns true and turns the timer into a relative one. The next
    // update therefore returns false, and a caller can react to expiry once.
    EXPECT_TRUE(timer->UpdateTimer(101));
    EXPECT_FALSE(timer->UpdateTimer(102));
    EXPECT_EQ(timer->mode, Timer::Mode::Relative);
    EXPECT_EQ(timer->FormatText("ignored"), "0s");
    // With this flag set, a timer at zero shows the text passed in instead of "0s".
    timer->disableAtZero = true;
    EXPECT_EQ(timer->FormatText("Ready"), "Ready");
    // A number outside the enum reaches the error path, which reports the raw value.
    timer->mode = static_cast<Timer::Mode>(7);
    EXPECT_EQ(test_support::ErrorText([&] { (void)timer->TimeRemaining(); }), "Unsupported mode: 7");
}

// ---- substitutions ----

class UiSubstitutions : public ::testing::Test {
protected:
    // The node "line" can substitute "name" and nothing else, so {other} in the tests below has no
    // node to fill it.
    UiSubstitutions() {
        Quorvale::Ui::RegisterUiNodeTypes();
        text = KilnScriptableObject::CreateInstance<UiDataStorageNodeRawText>();
        text->identifier = "line";
        name = KilnScriptableObject::CreateInstance<UiDataStorageNodeRawText>();
        name->identifier = "name";
        text->substitutionTextList = {name};
    }
    std::shared_ptr<UiDataStorageNodeRawText> text;
    std::shared_ptr<UiDataStorageNodeRawText> name;
};

TEST_F(UiSubstitutions, AnUnassignedNodeKeepsItsPlaceholderUntilItHoldsAValue) {
    // The node "name" exists but has no text yet, so its placeholder stays just like the unknown
    // one.
    EXPECT_EQ(text->FormatText("Hi {name}, {other}!"), "Hi {name}, {other}!");
    name->text.SetValue("Ann");
    name->prefix.SetValue("<");
    name->suffix.SetValue(">");
    text->prefix.SetValue("> ");
    // The affixes of "name" wrap its own value, giving <Ann>, while the prefix of "line" goes once
    // before the whole result.
    EXPECT_EQ(text->FormatText("Hi {name}, {other}!"), "> Hi <Ann>, {other}!");
    // A doubled opening brace does not count as the placeholder {name}, although that node now has
    // a value. Only the outer prefix is added.
    EXPECT_EQ(text->FormatText("{{name}"), "> {{name}");
}

TEST_F(UiSubstitutions, AnUnclosedBraceShowsTheTextAsItIsAndLogsOnce) {
    name->text.SetValue("Ann");
    test_support::LogCapture log;
    // One unclosed brace stops substitution for the whole text, so {name} stays as well although
    // it has a value.
    EXPECT_EQ(text->FormatText("Hi {name} {oops"), "Hi {name} {oops");
    EXPECT_EQ(text->FormatText("Hi {name} {oops"), "Hi {name} {oops");
    // Formatting the same broken text twice leaves a single log entry, so a text drawn each frame
    // would not fill the log.
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("Text 'line' has a '{' without a '}' after it: Hi {name} {oops"), std::string::npos);
    // The earlier failure leaves no lasting state in the node: a well-formed text is substituted
    // as usual.
    EXPECT_EQ(text->FormatText("Hi {name}"), "Hi Ann");
}

TEST_F(UiSubstitutions, ANodeBeingSubstitutedKeepsItsPlaceholderInsideACycle) {
    text->text.SetValue("line {name}");
    name->text.SetValue("name of {line}");
    name->substitutionTextList = {text};
    // While "line" is being formatted, {name} expands to "name of {line}". The inner {line} would
    // lead back to the node already at work, so it is left as it is and the recursion ends.
    EXPECT_EQ(text->FormatText("{name}!"), "name of {line}!");
    // The same holds from the other side: "name" is now the node at work, so its own placeholder
    // survives inside the text of "line".
    EXPECT_EQ(name->FormatText("{line}"), "line {name}");
    name->substitutionTextList.clear();  // the two would keep each other alive
}

// ---- numbers ----

struct NumberCase {
    // Also becomes the last part of the test's name through the lambda below, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    double value;
    UiDataStorageNodeNumberText::ValueRoundingOption rounding;
    const char* format;
    const char* text;
};

class NumberTexts : public ::testing::TestWithParam<NumberCase> {};

// The rounding option is set before SetNumber because SetNumber reads it. FormatText then ignores
// its argument, as the number supplies the text.
TEST_P(NumberTexts, FormatInTheCultureTable) {
    const auto& c = GetParam();
    auto number = KilnScriptableObject::CreateInstance<UiDataStorageNodeNumberText>();
    number->valueRoundingOption = c.rounding;
    number->stringFormat = c.format;
    number->SetNumber(c.value);
    EXPECT_EQ(number->FormatText("unused"), c.text);
}

using Rounding = UiDataStorageNodeNumberText::ValueRoundingOption;
// An empty format gives the general form, and the others follow .NET format strings. Flooring goes
// towards minus infinity, so -2.1 becomes -3. "P0" multiplies by 100 before rounding: 0.256 is
// 25.6, shown as "26 %". A "#" shows no zero, hence ".5", while "0" forces a digit. Rounding to an
// integer clamps to the int range, so 1e12 ends at 2147483647 instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    UiNumberText, NumberTexts,
    ::testing::Values(NumberCase{"Ceiling", 2.1, Rounding::CeilingToInt, "", "3"},
                      NumberCase{"Floor", 2.9, Rounding::FloorToInt, "", "2"},
                      NumberCase{"FloorNegative", -2.1, Rounding::FloorToInt, "", "-3"},
                      NumberCase{"General", 1.5, Rounding::None, "", "1.5"},
                      NumberCase{"GeneralTenth", 0.1, Rounding::None, "", "0.1"},
                      NumberCase{"GeneralLarge", 1e21, Rounding::None, "", "1E+21"},
                      NumberCase{"Grouped", 1234567, Rounding::None, "N0", "1,234,567"},
                      NumberCase{"GroupedTwo", 1234.5, Rounding::None, "N2", "1,234.50"},
                      NumberCase{"Fixed", 2.345, Rounding::None, "F1", "2.3"},
                      NumberCase{"Percent", 0.256, Rounding::None, "P0", "26 %"},
                      NumberCase{"Currency", -3.5, Rounding::None, "C", "($3.50)"},
                      NumberCase{"Digits", 42, Rounding::None, "D5", "00042"},
                      NumberCase{"Custom", 1234.5, Rounding::None, "#,##0.00", "1,234.50"},
                      NumberCase{"CustomLiteral", 7, Rounding::None, "0' pts'", "7 pts"},
                      NumberCase{"CustomOptional", 0.5, Rounding::None, "#.#", ".5"},
                      NumberCase{"Saturated", 1e12, Rounding::FloorToInt, "", "2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiNumberText, InfinityBypassAndBadOptions) {
    auto number = KilnScriptableObject::CreateInstance<UiDataStorageNodeNumberText>();
    number->suffix.SetValue(" coins");
    number->SetNumber(5);
    number->bypass = true;
    // Bypass shows the caller's text in place of the number 5, but the suffix is still added.
    EXPECT_EQ(number->FormatText("as given"), "as given coins");
    number->bypass = false;
    number->infinity = true;
    number->infinityText = "lots";
    // Infinity likewise replaces the number and not the affixes.
    EXPECT_EQ(number->FormatText(""), "lots coins");
    number->valueRoundingOption = static_cast<Rounding>(9);
    // The unsupported option is reported when a number is set, not when the option is assigned.
    EXPECT_EQ(test_support::ErrorKindAndText([&] { number->SetNumber(1); }),
              "System.InvalidOperationException: Unsupported rounding option: 9");
}

// Three nodes work in a chain: the animate node advances time, the count text turns that into a
// number between start and target, and the progress node places the number between its minimum and
// maximum. The JSON links them by "$id" and "#" references.
class UiCountText : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
            {"key":"Quorvale.Ui.UiDataStorageNodeAnimate","value":[{"$id":"a"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeNumberCountText","value":[{"$id":"c","identifier":"count","perInterval":true,
               "linearDuration":0.5,"animateCountDataStorage":{"$ref":"#a"}}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeNumberCountProgress","value":[{"numberCountText":{"$ref":"#c"},
               "minimumValue":0,"maximumValue":20}]}]})"));
        asset->Initialise(nullptr, &host);
        count = asset->GetSpecificDataStorage<UiDataStorageNodeNumberCountText>()[0];
        // The animate and progress nodes have no identifier in the JSON, so they are fetched by
        // type. There is one of each, hence index 0.
        animate = asset->GetSpecificDataStorage<UiDataStorageNodeAnimate>()[0];
        progress = asset->GetSpecificDataStorage<UiDataStorageNodeNumberCountProgress>()[0];
    }
    void TearDown() override {
        asset->Shutdown();
        engine::Runtime::Reset();
    }
    ui_test::TestHost host;
    std::shared_ptr<UiDataStorageAsset> asset;
    std::shared_ptr<UiDataStorageNodeNumberCountText> count;
    std::shared_ptr<UiDataStorageNodeAnimate> animate;
    std::shared_ptr<UiDataStorageNodeNumberCountProgress> progress;
};

TEST_F(UiCountText, CountsFromStartToTargetAsItsAnimateNodePlays) {
    count->SetCountValues(10, 20);
    // With perInterval the duration applies to each unit counted: 10 units at 0.5 s take 5 s.
    EXPECT_FLOAT_EQ(animate->AnimationLength(), 5.0f);
    EXPECT_EQ(count->FormatText(""), "10");
    animate->SetAnimateState(UiDataStorageNodeAnimate::State::Forward);
    // A quarter of the 5 s gives 10 + 0.25 * 10 = 12.5. The text cuts that to "12", while progress
    // uses the exact value: 12.5 / 20 = 0.625.
    host.deltaTime = 1.25f;
    animate->OnUpdate();
    EXPECT_EQ(count->FormatText(""), "12");
    EXPECT_FLOAT_EQ(progress->Progress(), 0.625f);
    // Four more ticks bring the total to 6.25 s, beyond the 5 s length. The count stops at its
    // target and does not run past 20.
    for (int i = 0; i < 4; ++i) animate->OnUpdate();
    EXPECT_EQ(animate->AnimateState(), UiDataStorageNodeAnimate::State::End);
    EXPECT_EQ(count->FormatText(""), "20");
    EXPECT_FLOAT_EQ(progress->Progress(), 1.0f);
    // An empty range has no meaningful ratio, and the node answers 0 instead of dividing by zero.
    progress->maximumValue = progress->minimumValue;
    EXPECT_EQ(progress->Progress(), 0.0f);
}

TEST_F(UiCountText, AZeroIntervalEndsAtTheFirstTick) {
    // Equal start and target give a length of zero, so the first update must finish the animation
    // without dividing by that length.
    count->SetCountValues(10, 10);
    animate->SetAnimateState(UiDataStorageNodeAnimate::State::Forward);
    animate->OnUpdate();
    EXPECT_EQ(animate->AnimateState(), UiDataStorageNodeAnimate::State::End);
}

// ---- time spans and dates ----

TEST(UiTimeSpanText, MasksPickTheParts) {
    auto span = KilnScriptableObject::CreateInstance<UiDataStorageNodeTimeSpanText>();
    // 125300 ms, which is 2 minutes, 5 seconds and 300 ms; the default mask shows all three parts.
    span->duration = std::chrono::milliseconds(2 * 60000 + 5300);
    EXPECT_EQ(span->FormatText("unused"), "02:05:300");
    span->ClearMask();
    // None is reported as set when the mask is empty, and an empty mask formats to an empty
    // string, not to the argument.
    EXPECT_TRUE(span->IsSet(UiDataStorageNodeTimeSpanText::TimeMask::None));
    EXPECT_EQ(span->FormatText(""), "");
    span->AddMask(UiDataStorageNodeTimeSpanText::TimeMask::Minutes);
    span->AddMask(UiDataStorageNodeTimeSpanText::TimeMask::Milliseconds);
    // Without the seconds no separator is written either, so "02" and "300" stand directly
    // together.
    EXPECT_EQ(span->FormatText(""), "02300");
}

struct DateCase {
    std::int64_t seconds;
    const char* format;
    const char* text;
};

class DateTexts : public ::testing::TestWithParam<DateCase> {};

// Before a time is set, the Try method returns false and FormatText falls back to its argument.
// Once it is set, the argument no longer matters.
TEST_P(DateTexts, UseTheCultureForms) {
    const auto& c = GetParam();
    auto date = KilnScriptableObject::CreateInstance<UiDataStorageNodeDateTime>();
    date->format = c.format;
    std::string text;
    EXPECT_FALSE(date->TryGetDateTimeText(text));
    EXPECT_EQ(date->FormatText("no date"), "no date");
    // The slot holds an int, so each row's seconds must stay within the int range.
    date->time.SetValue(static_cast<int>(c.seconds));
    EXPECT_EQ(date->FormatText("no date"), c.text);
}

// Seconds count from the start of 1970 and are shown with no time zone offset. 1709251199 is the
// last second of a leap day, so one second or one day of error would show. 45296 is 12 * 3600 + 34
// * 60 + 56, and the short form "t" leaves the 56 seconds out.
INSTANTIATE_TEST_SUITE_P(UiDateTime, DateTexts,
                         ::testing::Values(DateCase{0, "", "1/1/1970 12:00:00 AM"},
                                           DateCase{1709251199, "", "2/29/2024 11:59:59 PM"},
                                           DateCase{1709251199, "yyyy-MM-dd HH:mm", "2024-02-29 23:59"},
                                           DateCase{1709251199, "D", "Thursday, February 29, 2024"},
                                           DateCase{45296, "t", "12:34 PM"}));

}  // namespace

namespace {

TEST(UiText, ALocalisedTextConvertsThroughTheManagersConverter) {
    engine::Runtime::Reset();
    ui_test::BracketConverter converter;
    ui_test::TestHost host;
    // The converter is set before Initialise, which is where the nodes receive what the host
    // offers.
    host.converter = &converter;
    auto asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
        {"key":"Quorvale.Ui.UiDataStorageNodeText","value":[{"identifier":"title",
            "text":{"constantValue":"loc_title","constantValueSet":true}}]}]})"));
    auto title = asset->FindDataStorageNode<UiDataStorageNodeText>("title");
    asset->Initialise(nullptr, &host);
    EXPECT_EQ(title->FormatText(title->AssignedText()), "[loc_title]");
    // A string written at run time replaces the constant from the JSON and goes through the same
    // converter.
    title->text.SetValue(Quorvale::Localisation::LocalisationString("loc_other"));
    EXPECT_EQ(title->AssignedText(), "[loc_other]");
    // Host and converter are locals that the asset was given, so it is shut down while both still
    // exist.
    asset->Shutdown();
    engine::Runtime::Reset();
}

TEST(UiMesh, ShaderColoursAreMappedOnFirstUse) {
    auto mesh = KilnScriptableObject::CreateInstance<UiDataStorageNodeMesh>();
    mesh->shaderColourList.resize(2);
    mesh->shaderColourList[0].id = "_Tint";
    mesh->shaderColourList[1].id = "_Tint";
    // The map is built when first asked for, and two entries with one id cannot share a key.
    EXPECT_THROW((void)mesh->ShaderColourMap(), sys::ArgumentException);
    mesh->shaderColourList[1].id = "_Glow";
    // The failed attempt left no half-built map behind: after the rename the same call builds both
    // entries.
    EXPECT_EQ(mesh->ShaderColourMap().Count(), 2);
    EXPECT_EQ(mesh->ShaderColourMap()["_Glow"], mesh->shaderColourList[1].colour);
}

}  // namespace
