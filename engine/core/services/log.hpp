#pragma once
// The engine's log: messages tagged with a category and a log type, handed to one replaceable
// handler. Every call is serialised by one process-wide lock, so handlers never see two messages
// at once even when file and network workers log; a handler may itself log through Debug/Logger.
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;  // scene objects and components; a log context may be null

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType logType) noexcept;

// Replaces the numbered placeholders "{0}", "{1}", ... of a format by the argument texts. A
// placeholder without an argument, and any other brace, is kept verbatim.
std::string FormatLogText(std::string_view format, std::span<const std::string> args);

// The receiver of every log message. The arguments are texts already: a tagged message arrives as
// the format "{0}: {1}" with the tag and the message, an untagged one as "{0}" with the message.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType logType, const Object* context, const std::string& format,
                           const std::vector<std::string>& args) = 0;
    virtual void LogException(const std::exception& exception, const Object* context) = 0;
};

// Writes one line per message to standard error: "[Warning] tag: text". Line breaks inside a
// message are written as "\n" so that a message can never forge a line of its own.
class StandardErrorLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType logType, const Object* context, const std::string& format,
                   const std::vector<std::string>& args) override;
    void LogException(const std::exception& exception, const Object* context) override;
};

// The text the default handler writes for one message (without the line end).
std::string FormatLogLine(LogType logType, std::string_view message);
// "System.IO.IOException: text" for an exception.
std::string ExceptionText(const std::exception& exception);

class Logger {
public:
    // Tagged message: the handler receives "{0}: {1}" with tag and message.
    static void Log(LogType logType, std::string_view tag, std::string_view message,
                    const Object* context = nullptr);
    // Untagged message: the handler receives "{0}" with the message.
    static void Log(LogType logType, std::string_view message, const Object* context = nullptr);
    static void LogFormat(LogType logType, const Object* context, const std::string& format,
                          const std::vector<std::string>& args);
    static void LogException(const std::exception& exception, const Object* context = nullptr);

    // The installed handler (never null: the standard-error handler until one is set).
    static std::shared_ptr<ILogHandler> GetLogHandler();
    // Installs a handler and returns the previous one; null puts the default handler back.
    static std::shared_ptr<ILogHandler> SetLogHandler(std::shared_ptr<ILogHandler> handler);
    static std::shared_ptr<ILogHandler> DefaultLogHandler();
};

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    // Any caught exception (catch (...) { Debug::LogException(std::current_exception()); }).
    // One that is not a std::exception is logged as "System.Exception: Unknown exception".
    static void LogException(std::exception_ptr exception, const Object* context = nullptr);
    // Adds where it happened, e.g. "Component.Update": the handler receives a wrapping
    // sys::Exception whose text starts with the context text; the inner exception is kept.
    static void LogException(std::exception_ptr exception, std::string_view where,
                             const Object* context = nullptr);
};

// Installs a handler for a scope and puts the previous one back at its end.
class ScopedLogHandler {
public:
    explicit ScopedLogHandler(std::shared_ptr<ILogHandler> handler);
    ~ScopedLogHandler();
    ScopedLogHandler(const ScopedLogHandler&) = delete;
    ScopedLogHandler& operator=(const ScopedLogHandler&) = delete;

private:
    std::shared_ptr<ILogHandler> previous_;
};

// A handler that keeps every message in memory, for tests and tools.
class MemoryLogHandler final : public ILogHandler {
public:
    struct Entry {
        LogType logType;
        const Object* context;
        std::string format;
        std::vector<std::string> args;
        std::string text;  // the format with its arguments filled in
    };
    void LogFormat(LogType logType, const Object* context, const std::string& format,
                   const std::vector<std::string>& args) override;
    void LogException(const std::exception& exception, const Object* context) override;

    std::vector<Entry> Entries() const;
    // Entries of one type whose text contains the given piece.
    std::size_t Count(LogType logType, std::string_view containing = {}) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Captures the log for a scope (a MemoryLogHandler installed through ScopedLogHandler).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    MemoryLogHandler& Log() { return *handler_; }
    std::vector<MemoryLogHandler::Entry> Entries() const { return handler_->Entries(); }
    std::size_t Count(LogType logType, std::string_view containing = {}) const {
        return handler_->Count(logType, containing);
    }

private:
    std::shared_ptr<MemoryLogHandler> handler_;
    ScopedLogHandler scope_;
};

}  // namespace engine
