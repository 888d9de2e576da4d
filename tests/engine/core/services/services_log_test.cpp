/*
 * Checks the logger by swapping its process-wide handler and looking at what arrives.
 * ScopedLogCapture records entries for comparison, while ScopedLogHandler installs handlers
 * defined here that detect overlapping calls or throw. Both act for one scope, so a test must keep
 * the object alive while it logs. Together the tests cover message formats, exception texts,
 * restoring of handlers, locking between threads and the fallback to standard error.
 */
#include "engine/core/services/log.hpp"

#include "engine/lang/errors.hpp"

#include <gtest/gtest.h>

#include <thread>

using engine::LogType;

TEST(EngineLog, TaggedAndUntaggedMessagesReachTheHandlerInTheirTwoForms) {
    engine::ScopedLogCapture capture;
    engine::Logger::Log(LogType::Warning, "Quorvale.SceneManager", "text");
    engine::Debug::LogError("plain");
    auto entries = capture.Entries();
    // ASSERT rather than EXPECT, since the lines below index into the entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].logType, LogType::Warning);
    // A tag travels as its own argument and not as part of the message, so a handler can tell it
    // from the text. An untagged message has one placeholder and one argument.
    EXPECT_EQ(entries[0].format, "{0}: {1}");
    EXPECT_EQ(entries[0].args, (std::vector<std::string>{"Quorvale.SceneManager", "text"}));
    EXPECT_EQ(entries[0].text, "Quorvale.SceneManager: text");
    EXPECT_EQ(entries[1].logType, LogType::Error);
    EXPECT_EQ(entries[1].format, "{0}");
    EXPECT_EQ(entries[1].args, (std::vector<std::string>{"plain"}));
}

TEST(EngineLog, LogTypeValuesAndNames) {
    // These numbers are fixed values of the enum; reordering its members would change them.
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
    EXPECT_STREQ(engine::LogTypeName(LogType::Assert), "Assert");
    // The line break becomes a backslash and an "n", so a message cannot start what looks like a
    // second log line.
    EXPECT_EQ(engine::FormatLogLine(LogType::Warning, "a\nforged line"), "[Warning] a\\nforged line");
}

TEST(EngineLog, FormatFillsNumberedPlaceholdersOnly) {
    std::vector<std::string> args{"A", "B"};
    // With two arguments, "{2}" is out of range and stays as written, as do a name, empty braces
    // and an unclosed brace.
    struct Case { const char* format; const char* expected; } cases[] = {
        {"{0}: {1}", "A: B"}, {"{1}{0}{1}", "BAB"}, {"{2} {x} {} {0", "{2} {x} {} {0"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FormatLogText(c.format, args), c.expected) << c.format;
}

TEST(EngineLog, SwappedHandlerIsRestoredAtScopeEnd) {
    auto before = engine::Logger::GetLogHandler();
    {
        engine::ScopedLogCapture outer;
        {
            engine::ScopedLogCapture inner;
            engine::Debug::Log("to inner");
            EXPECT_EQ(inner.Count(LogType::Log, "to inner"), 1u);
        }
        engine::Debug::Log("to outer");
        // The count of one also shows that "to inner" did not reach the outer capture: the
        // innermost handler takes the message alone.
        EXPECT_EQ(outer.Count(LogType::Log), 1u);
    }
    EXPECT_EQ(engine::Logger::GetLogHandler(), before);
    // Null selects the default handler, so the logger is never left without one.
    auto previous = engine::Logger::SetLogHandler(nullptr);
    EXPECT_EQ(engine::Logger::GetLogHandler(), engine::Logger::DefaultLogHandler());
    engine::Logger::SetLogHandler(previous);
}

TEST(EngineLog, ExceptionsOfEveryShapeAreLogged) {
    engine::ScopedLogCapture capture;
    engine::Debug::LogException(sys::IOException("disk gone"));
    try {
        // An int carries no message or type name, so the log falls back to the text "Unknown
        // exception".
        throw 42;
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
    try {
        throw sys::InvalidOperationException("bad state");
    } catch (...) {
        // The context is put in front by wrapping: the outer type becomes System.Exception, and
        // its message is the context followed by the original type and text.
        engine::Debug::LogException(std::current_exception(), "Component.Update");
    }
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "System.IO.IOException: disk gone");
    EXPECT_EQ(entries[1].text, "System.Exception: Unknown exception");
    EXPECT_EQ(entries[2].text,
              "System.Exception: Component.Update: System.InvalidOperationException: bad state");
}

namespace {
// Records whether two calls ever overlap; a handler without its own lock relies on the engine's.
class OverlapDetector final : public engine::ILogHandler {
public:
    void LogFormat(LogType, const engine::Object*, const std::string&, const std::vector<std::string>& args) override {
        // The post-increment yields the count before this call, so anything but zero means another
        // thread is still inside.
        if (inside_++ != 0) overlapped_ = true;
        lines_.push_back(args.back());  // unguarded on purpose
        --inside_;
    }
    void LogException(const std::exception&, const engine::Object*) override {}
    std::atomic<int> inside_{0};
    std::atomic<bool> overlapped_{false};
    std::vector<std::string> lines_;
};
}  // namespace

TEST(EngineLog, ConcurrentLoggingIsSerialised) {
    auto detector = std::make_shared<OverlapDetector>();
    engine::ScopedLogHandler scope(detector);
    constexpr int threads = 8, perThread = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The worker number is captured by value because the loop changes it while threads are
        // running.
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                engine::Logger::Log(LogType::Log, "Worker", std::to_string(t) + ":" + std::to_string(i));
        });
    }
    // The lines are read without a lock, so the threads must be finished first.
    for (auto& w : workers) w.join();
    EXPECT_FALSE(detector->overlapped_);
    // 8 threads times 500 messages make 4000 lines; a smaller number would mean lost messages.
    EXPECT_EQ(detector->lines_.size(), static_cast<std::size_t>(threads * perThread));
}

namespace {
// Fails in both entry points, so plain messages and exceptions each have to take the fallback
// path.
class ThrowingHandler final : public engine::ILogHandler {
public:
    void LogFormat(LogType, const engine::Object*, const std::string&, const std::vector<std::string>&) override {
        throw std::runtime_error("handler broke");
    }
    void LogException(const std::exception&, const engine::Object*) override { throw std::runtime_error("x"); }
};
}  // namespace

TEST(EngineLog, AFailingHandlerDoesNotReachTheCaller) {
    engine::ScopedLogHandler scope(std::make_shared<ThrowingHandler>());
    // Capturing starts before the first message, because the fallback writes to standard error
    // during the call.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(engine::Debug::LogWarning("still written"));
    EXPECT_NO_THROW(engine::Debug::LogException(sys::IOException("io")));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[Warning] still written\n"), std::string::npos);
    EXPECT_NE(err.find("[Exception] System.IO.IOException: io\n"), std::string::npos);
}
