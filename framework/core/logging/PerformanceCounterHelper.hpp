#pragma once
// Timing of named sections of start-up and scene changes by real time since the application
// started. A counter can carry nested phases; each counter that ends hands one text line to the
// Log hook. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/lang/text.hpp"
#include "framework/collections/generic/HashSet.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

class IPerformanceCounterHandle : public IHandle {
public:
    virtual std::string fullName() const = 0;
    virtual sys::TimeSpan duration() const = 0;
    virtual void Dispose() = 0;
};

class PerformanceCounterHelper {
public:
    class Counter;
    using Handle = std::shared_ptr<IPerformanceCounterHandle>;

    // Set from the user configuration's "Performance" set; main thread only.
    static inline LogType performanceCounterLogType = LogType::Log;
    static inline const DebugLogging::Category logCategory{"<PerformanceCounter>"};

    // A new top-level counter started now.
    static Handle BeginTiming(std::string name);
    // A new counter started now and appended to the parent's nested counters. A parent not made
    // here is an InvalidCastException.
    static Handle BeginTiming(const Handle& parentHandle, std::string name);
    // With nested counters the most recent one ends and the counter keeps running; otherwise
    // the counter itself ends. An ending counter's text goes to Log, then it is disposed.
    static void EndTiming(const Handle& handle);

    // Receives the text of every ended counter. It writes nothing; onLog sees the texts.
    static void Log(const std::string& message);
    static inline std::function<void(const std::string&)> onLog;

    // The counters that are running.
    static Collections::Generic::HashSet<Handle>& counterHandles();

    // Real seconds since the application started (the engine's steady clock, from the first use
    // of the helper).
    static float CurrentTime();

private:
    static Handle Start(const std::shared_ptr<Counter>& parent, std::string name);
};

class PerformanceCounterHelper::Counter : public IPerformanceCounterHandle,
                                          public std::enable_shared_from_this<Counter> {
public:
    Counter(std::shared_ptr<Counter> parentHandle, std::string name, std::function<void(Counter&)> onRemove);

    bool hasNestedCounters() const noexcept { return counterHandlesInOrderOfCreation != nullptr; }
    float currentTime() const { return PerformanceCounterHelper::CurrentTime(); }
    float durationInSeconds() const { return currentTime() - startTime; }
    const std::string& name() const noexcept { return name_; }
    const std::shared_ptr<Counter>& parentHandle() const noexcept { return parentHandle_; }

    // fullName + ": " + the duration as a time span + "s".
    virtual std::string ToString() const;
    std::string fullName() const override;
    // Whole milliseconds.
    sys::TimeSpan duration() const override;
    // Calls onRemove with the counter.
    void Dispose() override;
    // Calls onRemove, then forgets it: a later Dispose or Cancel removes nothing more.
    bool Cancel() override;

    // Ends the most recent nested counter (text to Log, removed, disposed); the list goes away
    // with its last counter.
    void RemoveLastNestedCounter();
    void AddNestedCounter(std::shared_ptr<Counter> counter);

    const float startTime;

private:
    std::shared_ptr<Counter> parentHandle_;
    std::unique_ptr<Collections::Generic::List<std::shared_ptr<Counter>>> counterHandlesInOrderOfCreation;
    std::function<void(Counter&)> onRemove;
    std::string name_;
};

// A named section for a profiler; begin and end do nothing here.
struct ProfilerSample {
    explicit ProfilerSample(std::string sampleName) : sampleName(std::move(sampleName)) {}
    void BeginSample() const {}
    void EndSample() const {}
    std::string sampleName;
};

// Sample names per class: the class name without namespace and a suffix, built once.
class ProfilerSampleGroup {
public:
    explicit ProfilerSampleGroup(std::string suffix) : suffix(std::move(suffix)) {}
    // Returns the class's sample name.
    const std::string& BeginSample(const sys::Type& type);
    template <class T>
    const std::string& BeginSample() {
        return BeginSample(sys::TypeOf<T>());
    }
    void EndSample() const {}

    Collections::Generic::Dictionary<const sys::Type*, std::string> updateNameMap;
    std::string suffix;
};

}  // namespace Quorvale
