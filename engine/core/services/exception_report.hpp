#pragma once
// Where the engine reports exceptions it caught around user code (a step, an update, a routine,
// an event handler): the frame goes on and the report names what failed. The default sink writes
// to the engine's log; tests replace it to capture reports.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

// context: where it happened, e.g. "Player (Game::Mover).Update".
using ExceptionSink =
    std::function<void(const std::string& context, std::exception_ptr exception, const Object* object)>;

void ReportException(std::string_view context, std::exception_ptr exception,
                     const Object* object = nullptr) noexcept;

// Installs a sink and returns the previous one; an empty sink puts the log sink back.
ExceptionSink SetExceptionSink(ExceptionSink sink);

// Text of an exception for reports: "System.InvalidOperationException: text".
std::string DescribeException(std::exception_ptr exception);

// Installs a sink for a scope.
class ScopedExceptionSink {
public:
    explicit ScopedExceptionSink(ExceptionSink sink) : previous_(SetExceptionSink(std::move(sink))) {}
    ~ScopedExceptionSink() { SetExceptionSink(std::move(previous_)); }
    ScopedExceptionSink(const ScopedExceptionSink&) = delete;
    ScopedExceptionSink& operator=(const ScopedExceptionSink&) = delete;

private:
    ExceptionSink previous_;
};

}  // namespace engine
