/*
 * Passes caught exceptions to one replaceable sink, which writes to the log until another is
 * installed. ReportException never throws, so it can be called from a catch block without a second
 * guard.
 */
#include "engine/core/services/exception_report.hpp"

#include "engine/core/services/log.hpp"
#include "engine/lang/errors.hpp"

#include <cstdio>

namespace engine {
namespace {

void LogSink(const std::string& context, std::exception_ptr exception, const Object* object) {
    Debug::LogException(exception, context, object);
}

ExceptionSink& Sink() {
    static ExceptionSink sink = LogSink;
    return sink;
}

}  // namespace

void ReportException(std::string_view context, std::exception_ptr exception,
                     const Object* object) noexcept {
    try {
        // The context string is built inside the try, so a failed allocation also ends at standard
        // error.
        Sink()(std::string(context), exception, object);
    } catch (...) {
        // A failing sink must not take the frame down; the last resort is standard error.
        std::fprintf(stderr, "[Exception] %.*s (the exception sink failed as well)\n",
                     static_cast<int>(context.size()), context.data());
    }
}

ExceptionSink SetExceptionSink(ExceptionSink sink) {
    ExceptionSink previous = std::move(Sink());
    // The stored sink is thereby never left empty, and ReportException can call it unchecked.
    Sink() = sink ? std::move(sink) : ExceptionSink(LogSink);
    return previous;
}

std::string DescribeException(std::exception_ptr exception) {
    if (!exception) return "(no exception)";
    try {
        // An exception_ptr gives no access to its object, so it is thrown again and sorted by the
        // catch clauses.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return sys::KindNameOf(e) + ": " + e.what();
    } catch (...) {
        return "System.Exception: Unknown exception";
    }
}

}  // namespace engine
