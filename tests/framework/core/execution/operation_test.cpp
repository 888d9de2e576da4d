// Operation objects: each outcome reaches its own handlers once, forwarding, copies, unhandled
// failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"

namespace Quorvale::testing {
namespace {

// Drives DefaultAsynchronousOperation through its four outcomes and compares the recorded handler
// names with the list each outcome should give. One table of cases feeds three ways of wiring an
// operation: handlers on the operation itself, handlers on another operation it forwards to, and a
// completion handler paired with another operation for the failures. Report raises the outcome and
// Recorder notes which failure handlers ran. The single tests after the table cover missing
// handlers, copies, unsubscribing and a null forwarding target.
class CountingError final : public IError {
public:
    mutable int logged = 0;
    void Log() const override { ++logged; }
};

// Subscribes two handlers per outcome and records which ran.
struct Recorder {
    std::vector<std::string> calls;
    // The lambdas keep a pointer to this recorder, so it has to outlive any report made on the
    // operation; the tests declare it first. Completion is left to the caller because that handler
    // can also come in through the constructor.
    template <class TOperation>
    void Watch(TOperation& operation, const std::string& tag) {
        for (int n = 1; n <= 2; ++n) {
            // Captured by value, so each handler keeps its own text: an empty tag gives "failed1"
            // and "failed2".
            std::string suffix = tag + std::to_string(n);
            operation.failedAction += [this, suffix](std::shared_ptr<IError>) { calls.push_back("failed" + suffix); };
            operation.exceptionAction += [this, suffix](std::exception_ptr) { calls.push_back("exception" + suffix); };
            operation.cancelAction += [this, suffix]() { calls.push_back("cancel" + suffix); };
        }
    }
};

enum class Outcome { Complete, Failed, Exception, Cancel };

struct OutcomeCase {
    const char* name;
    Outcome outcome;
    std::vector<std::string> expected;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// Completion and failure are reported through separate interfaces; the tests pass the same
// operation for both.
void Report(IAsynchronousOperation<>& completion, IAsynchronousOperationFailure& failure, Outcome outcome) {
    switch (outcome) {
        case Outcome::Complete: completion.OnComplete(); break;
        case Outcome::Failed: failure.OnFailed(std::make_shared<CountingError>()); break;
        case Outcome::Exception:
            failure.OnException(std::make_exception_ptr(sys::InvalidOperationException("x")));
            break;
        case Outcome::Cancel: failure.OnCancel(); break;
    }
}

class OperationOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OperationOutcomeTest, EachOutcomeReachesOnlyItsHandlersInSubscriptionOrder) {
    Recorder recorder;
    // The handler given to the constructor counts as the first subscription, so "complete1" comes
    // before the one added with +=.
    DefaultAsynchronousOperation<> operation([&] { recorder.calls.push_back("complete1"); });
    operation.completionAction += [&] { recorder.calls.push_back("complete2"); };
    recorder.Watch(operation, "");
    Report(operation, operation, GetParam().outcome);
    EXPECT_EQ(recorder.calls, GetParam().expected);
}

TEST_P(OperationOutcomeTest, OperationBuiltFromAnotherForwardsTheOutcome) {
    Recorder recorder;
    auto target = std::make_shared<DefaultAsynchronousOperation<>>([&] { recorder.calls.push_back("complete1"); });
    target->completionAction += [&] { recorder.calls.push_back("complete2"); };
    recorder.Watch(*target, "");
    // This operation has no handlers of its own, so whatever the recorder holds came through
    // target.
    DefaultAsynchronousOperation<> forwarding(std::static_pointer_cast<IAsynchronousOperation<>>(target));
    Report(forwarding, forwarding, GetParam().outcome);
    EXPECT_EQ(recorder.calls, GetParam().expected);
}

TEST_P(OperationOutcomeTest, CompletionHandlerWithForwardedFailures) {
    Recorder recorder;
    auto failures = std::make_shared<DefaultAsynchronousOperation<>>();
    recorder.Watch(*failures, "");
    // One handler pushes both entries so that the shared table still fits. The failure outcomes go
    // to the second argument, whose operation carries the recorder's handlers.
    DefaultAsynchronousOperation<> operation(
        [&] {
            recorder.calls.push_back("complete1");
            recorder.calls.push_back("complete2");
        },
        failures);
    Report(operation, operation, GetParam().outcome);
    EXPECT_EQ(recorder.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OperationOutcomeTest,
    ::testing::Values(OutcomeCase{"Complete", Outcome::Complete, {"complete1", "complete2"}},
                      OutcomeCase{"Failed", Outcome::Failed, {"failed1", "failed2"}},
                      OutcomeCase{"Exception", Outcome::Exception, {"exception1", "exception2"}},
                      OutcomeCase{"Cancel", Outcome::Cancel, {"cancel1", "cancel2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OperationTest, UnhandledFailureLogsTheErrorOnceAndHandledOneDoesNot) {
    auto error = std::make_shared<CountingError>();
    DefaultAsynchronousOperation<> unhandled;
    unhandled.OnFailed(error);
    EXPECT_EQ(error->logged, 1);

    auto other = std::make_shared<CountingError>();
    DefaultAsynchronousOperation<> handled;
    int seen = 0;
    // Compares pointers: the handler must get the very error object that was reported.
    handled.failedAction += [&](std::shared_ptr<IError> e) { seen += e == other ? 1 : 0; };
    handled.OnFailed(other);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(other->logged, 0);
}

TEST(OperationTest, ExceptionWithoutHandlerIsDroppedAndAHandlersExceptionReachesTheCaller) {
    DefaultAsynchronousOperation<> operation;
    EXPECT_NO_THROW(operation.OnException(std::make_exception_ptr(sys::InvalidOperationException("dropped"))));
    // Rethrows inside the handler, so the exception has to travel out through OnException.
    operation.exceptionAction += [](std::exception_ptr e) { std::rethrow_exception(e); };
    EXPECT_THROW(operation.OnException(std::make_exception_ptr(sys::FormatException("raised"))), sys::FormatException);
}

TEST(OperationTest, CopiesCarryTheHandlersSoFarAndGoTheirOwnWays) {
    std::vector<std::string> calls;
    DefaultAsynchronousOperation<int> original([&](int v) { calls.push_back("first " + std::to_string(v)); });
    // The copy takes "first" along, but a handler added to the copy afterwards stays off the
    // original: reporting 1 gives one entry, reporting 2 gives two.
    DefaultAsynchronousOperation<int> copy = original;
    copy.completionAction += [&](int v) { calls.push_back("copy only " + std::to_string(v)); };
    original.OnComplete(1);
    copy.OnComplete(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "copy only 2"}));
}

TEST(OperationTest, HandlersCanBeUnsubscribed) {
    int calls = 0;
    // Held in a variable so that the same delegate goes to both += and -=.
    sys::Delegate<void()> handler([&] { ++calls; });
    DefaultAsynchronousOperation<> operation;
    operation.cancelAction += handler;
    operation.cancelAction -= handler;
    operation.OnCancel();
    EXPECT_EQ(calls, 0);
}

TEST(OperationTest, ForwardingToNothingIsRefused) {
    // A null pointer of the interface type picks the forwarding constructor, and the refusal comes
    // at construction, before any outcome is reported.
    EXPECT_THROW(DefaultAsynchronousOperation<>(std::shared_ptr<IAsynchronousOperation<>>()),
                 sys::ArgumentNullException);
}

}  // namespace
}  // namespace Quorvale::testing
