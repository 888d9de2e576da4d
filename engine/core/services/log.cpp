/*
 * Formats log messages and hands them to the installed handler. The Debug calls go through Logger,
 * which takes the process-wide lock, calls the handler and falls back to the default handler if
 * that one throws. Exceptions take a parallel path, where an exception_ptr is first turned back
 * into an object the handler can read. The memory handler and the scope classes at the end plug
 * into the same handler slot.
 */
#include "engine/core/services/log.hpp"

#include "engine/lang/errors.hpp"

#include <cstdio>

namespace engine {
namespace {

// The member order matters: handler is initialised from defaultHandler, which must exist by then.
// Comparing the two pointers later tells whether a fallback is left to try.
struct LogState {
    std::recursive_mutex mutex;  // recursive: a handler may log through Debug itself
    std::shared_ptr<ILogHandler> defaultHandler = std::make_shared<StandardErrorLogHandler>();
    std::shared_ptr<ILogHandler> handler = defaultHandler;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: workers may log during exit
    return *state;
}

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

}  // namespace

const char* LogTypeName(LogType logType) noexcept {
    switch (logType) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "Log";
}

// Works in one pass from left to right and does not scan inserted text again: "{0}: {1}" with
// "Net" and "got {0}" gives "Net: got {0}".
std::string FormatLogText(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // The limit on j - i allows at most seven digits, so the index stays below 10000000
            // and cannot overflow. With an eighth digit the next character is not "}", and the
            // text is kept as it stands.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i < 8) {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            // If this fails, as for "{}", "{x}" or "{2}" with two arguments, only the "{" is
            // copied below and scanning goes on right after it.
            if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += format[i];
        ++i;
    }
    return out;
}

std::string FormatLogLine(LogType logType, std::string_view message) {
    std::string line = "[";
    line += LogTypeName(logType);
    line += "] ";
    line += OneLine(message);
    return line;
}

std::string ExceptionText(const std::exception& exception) {
    return sys::KindNameOf(exception) + ": " + exception.what();
}

void StandardErrorLogHandler::LogFormat(LogType logType, const Object*, const std::string& format,
                                        const std::vector<std::string>& args) {
    // The line end is added after the escaping in FormatLogLine, so it is the only real line break
    // in the output.
    std::string line = FormatLogLine(logType, args.empty() ? format : FormatLogText(format, args));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void StandardErrorLogHandler::LogException(const std::exception& exception, const Object*) {
    std::string line = FormatLogLine(LogType::Exception, ExceptionText(exception));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void Logger::LogFormat(LogType logType, const Object* context, const std::string& format,
                       const std::vector<std::string>& args) {
    auto& state = State();
    // The lock is held while the handler runs. A handler must therefore not wait for another
    // thread that logs, or both would stand still.
    std::lock_guard lock(state.mutex);
    try {
        state.handler->LogFormat(logType, context, format, args);
    } catch (...) {
        // A failing handler must not take the caller down; the default one still gets the text.
        if (state.handler != state.defaultHandler) {
            // If the default handler fails as well, the message is dropped rather than an
            // exception passed to the caller.
            try {
                state.defaultHandler->LogFormat(logType, context, format, args);
            } catch (...) {
            }
        }
    }
}

void Logger::Log(LogType logType, std::string_view tag, std::string_view message, const Object* context) {
    // The message travels as an argument and not as the format, so braces in it are not taken for
    // placeholders.
    LogFormat(logType, context, "{0}: {1}", {std::string(tag), std::string(message)});
}

void Logger::Log(LogType logType, std::string_view message, const Object* context) {
    LogFormat(logType, context, "{0}", {std::string(message)});
}

void Logger::LogException(const std::exception& exception, const Object* context) {
    // Same lock and same fallback as in LogFormat.
    auto& state = State();
    std::lock_guard lock(state.mutex);
    try {
        state.handler->LogException(exception, context);
    } catch (...) {
        if (state.handler != state.defaultHandler) {
            try {
                state.defaultHandler->LogException(exception, context);
            } catch (...) {
            }
        }
    }
}

std::shared_ptr<ILogHandler> Logger::GetLogHandler() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.handler;
}

std::shared_ptr<ILogHandler> Logger::SetLogHandler(std::shared_ptr<ILogHandler> handler) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto previous = state.handler;
    // Null becomes the default handler here, which lets the logging calls use state.handler
    // without a check.
    state.handler = handler ? std::move(handler) : state.defaultHandler;
    return previous;
}

std::shared_ptr<ILogHandler> Logger::DefaultLogHandler() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.defaultHandler;
}

void Debug::Log(std::string_view message, const Object* context) {
    Logger::Log(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    Logger::Log(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Object* context) {
    Logger::Log(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Logger::LogException(exception, context);
}

void Debug::LogException(std::exception_ptr exception, const Object* context) {
    // Null has to be handled first, because std::rethrow_exception requires a pointer that holds
    // an exception.
    if (!exception) {
        Logger::LogException(sys::Exception("Unknown exception"), context);
        return;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Logger::LogException(e, context);
    } catch (...) {
        // The original is passed on as the inner exception, so a handler can still get at what was
        // thrown.
        Logger::LogException(sys::Exception("Unknown exception", exception), context);
    }
}

void Debug::LogException(std::exception_ptr exception, std::string_view where, const Object* context) {
    std::string text;
    if (!exception) {
        text = "Unknown exception";
    } else {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            text = ExceptionText(e);
        } catch (...) {
            text = "Unknown exception";
        }
    }
    // With where "Mover.Update" and an IOException "disk full", the wrapper's text is
    // "Mover.Update: System.IO.IOException: disk full"; a handler using ExceptionText puts the
    // wrapper's own kind name in front.
    Logger::LogException(sys::Exception(std::string(where) + ": " + text, exception), context);
}

ScopedLogHandler::ScopedLogHandler(std::shared_ptr<ILogHandler> handler)
    : previous_(Logger::SetLogHandler(std::move(handler))) {}

// Puts back what was installed when this scope began, so nested scopes must end in reverse order.
ScopedLogHandler::~ScopedLogHandler() { Logger::SetLogHandler(previous_); }

void MemoryLogHandler::LogFormat(LogType logType, const Object* context, const std::string& format,
                                 const std::vector<std::string>& args) {
    // A lock of its own is needed because Entries, Count and Clear are called directly, without
    // the logger's lock.
    std::lock_guard lock(mutex_);
    // The text keeps its line breaks, unlike the standard-error output. The context is stored as a
    // bare pointer that does not keep the object alive.
    entries_.push_back({logType, context, format, args, args.empty() ? format : FormatLogText(format, args)});
}

void MemoryLogHandler::LogException(const std::exception& exception, const Object* context) {
    std::lock_guard lock(mutex_);
    std::string text = ExceptionText(exception);
    // An exception has no format or arguments, so its text fills both string fields and the
    // argument list stays empty.
    entries_.push_back({LogType::Exception, context, text, {}, text});
}

std::vector<MemoryLogHandler::Entry> MemoryLogHandler::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk through it while other threads go on logging.
    return entries_;
}

std::size_t MemoryLogHandler::Count(LogType logType, std::string_view containing) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_) {
        // The default empty piece is found in every text, so Count then counts all entries of the
        // type.
        if (e.logType == logType && e.text.find(containing) != std::string::npos) ++n;
    }
    return n;
}

void MemoryLogHandler::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// handler_ is declared before scope_, so it exists when scope_ installs it. On destruction scope_
// goes first and puts the previous handler back before this object's share of the capture is
// released.
ScopedLogCapture::ScopedLogCapture() : handler_(std::make_shared<MemoryLogHandler>()), scope_(handler_) {}

}  // namespace engine
