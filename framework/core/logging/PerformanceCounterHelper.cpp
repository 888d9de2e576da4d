/*
 * Times named sections with counters that start when constructed. The running set shares ownership
 * of each counter made by Start, so one keeps running even if its caller drops the handle.
 * EndTiming closes either the newest nested counter or the handle's own; both paths write the text
 * to Log first and then call Dispose, whose callback takes the counter out of the running set.
 * Sample names per type are cached separately.
 */
#include "framework/core/logging/PerformanceCounterHelper.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/time/clock.hpp"
#include "engine/lang/errors.hpp"

namespace Quorvale {
namespace {

std::chrono::nanoseconds StartOfApplication() {
    static const std::chrono::nanoseconds start = engine::Clocks::SteadyNow();
    return start;
}

std::shared_ptr<PerformanceCounterHelper::Counter> AsCounter(const PerformanceCounterHelper::Handle& handle) {
    // A null handle fails the cast too, so BeginTiming with a null parent throws instead of making
    // a top-level counter.
    auto counter = std::dynamic_pointer_cast<PerformanceCounterHelper::Counter>(handle);
    if (!counter) {
        throw sys::InvalidCastException(
            "Unable to cast object to type 'Quorvale.PerformanceCounterHelper+Counter'.");
    }
    return counter;
}

}  // namespace

Collections::Generic::HashSet<PerformanceCounterHelper::Handle>& PerformanceCounterHelper::counterHandles() {
    static Collections::Generic::HashSet<Handle> handles;
    return handles;
}

float PerformanceCounterHelper::CurrentTime() {
    // Read before the clock: on the first call this sets the static start, so the difference
    // cannot come out negative.
    const auto start = StartOfApplication();
    return std::chrono::duration<float>(engine::Clocks::SteadyNow() - start).count();
}

void PerformanceCounterHelper::Log(const std::string& message) {
    if (onLog) onLog(message);
}

PerformanceCounterHelper::Handle PerformanceCounterHelper::Start(const std::shared_ptr<Counter>& parent,
                                                                 std::string name) {
    // The callback finds its counter through shared_from_this, which needs an owning shared_ptr;
    // hence make_shared.
    auto counter = std::make_shared<Counter>(parent, std::move(name), [](Counter& c) {
        counterHandles().Remove(c.shared_from_this());
    });
    counterHandles().Add(counter);
    if (parent) parent->AddNestedCounter(counter);
    return counter;
}

PerformanceCounterHelper::Handle PerformanceCounterHelper::BeginTiming(std::string name) {
    return Start(nullptr, std::move(name));
}

PerformanceCounterHelper::Handle PerformanceCounterHelper::BeginTiming(const Handle& parentHandle, std::string name) {
    return Start(AsCounter(parentHandle), std::move(name));
}

void PerformanceCounterHelper::EndTiming(const Handle& handle) {
    auto counter = AsCounter(handle);
    // A parent with two open phases takes three calls on its handle: the second phase ends, then
    // the first, then the parent.
    if (counter->hasNestedCounters()) {
        counter->RemoveLastNestedCounter();
    } else {
        Log(counter->ToString());
        counter->Dispose();
    }
}

PerformanceCounterHelper::Counter::Counter(std::shared_ptr<Counter> parentHandle, std::string name,
                                           std::function<void(Counter&)> onRemove)
    : startTime(PerformanceCounterHelper::CurrentTime()),
      parentHandle_(std::move(parentHandle)),
      onRemove(std::move(onRemove)),
      name_(std::move(name)) {}

std::string PerformanceCounterHelper::Counter::fullName() const {
    // Recurses to the top-level counter: Parse under Load under Boot gives Boot.Load.Parse.
    return parentHandle_ ? parentHandle_->fullName() + "." + name_ : name_;
}

sys::TimeSpan PerformanceCounterHelper::Counter::duration() const {
    // Rounds to the nearest millisecond: 1.2346 s becomes 1234.6, then 1235.
    const auto milliseconds = std::llround(static_cast<double>(durationInSeconds()) * 1000.0);
    return sys::TimeSpan::FromTicks(milliseconds * sys::TimeSpan::TicksPerMillisecond);
}

std::string PerformanceCounterHelper::Counter::ToString() const {
    return fullName() + ": " + duration().ToString() + "s";
}

void PerformanceCounterHelper::Counter::Dispose() {
    if (onRemove) onRemove(*this);
}

bool PerformanceCounterHelper::Counter::Cancel() {
    // Cleared before the call, so a Dispose or Cancel made from within the callback finds nothing
    // to run.
    auto remove = std::move(onRemove);
    onRemove = nullptr;
    if (remove) remove(*this);
    return true;
}

void PerformanceCounterHelper::Counter::AddNestedCounter(std::shared_ptr<Counter> counter) {
    if (!counterHandlesInOrderOfCreation) {
        counterHandlesInOrderOfCreation = std::make_unique<Collections::Generic::List<std::shared_ptr<Counter>>>();
    }
    counterHandlesInOrderOfCreation->Add(std::move(counter));
}

void PerformanceCounterHelper::Counter::RemoveLastNestedCounter() {
    if (!counterHandlesInOrderOfCreation) {
        throw sys::InvalidOperationException("Counter does not have nested-counters, so nothing can be removed.");
    }
    auto& list = *counterHandlesInOrderOfCreation;
    if (list.Count() == 0) {
        throw sys::InvalidOperationException("Mismatch between the number of calls to BeginTiming() and EndTiming().");
    }
    // This copy keeps the counter alive after the list and the running set let go of it.
    std::shared_ptr<Counter> last = list[list.Count() - 1];
    PerformanceCounterHelper::Log(last->ToString());
    list.RemoveAt(list.Count() - 1);
    // hasNestedCounters tests only the pointer. An empty list left here would send the next
    // EndTiming back into this method to throw, instead of ending the counter itself.
    if (list.Count() == 0) counterHandlesInOrderOfCreation.reset();
    last->Dispose();
}

const std::string& ProfilerSampleGroup::BeginSample(const sys::Type& type) {
    // Only the first call for a type builds the string; the key is the type's address.
    if (!updateNameMap.ContainsKey(&type)) updateNameMap.Add(&type, type.Name() + suffix);
    return updateNameMap[&type];
}

}  // namespace Quorvale
