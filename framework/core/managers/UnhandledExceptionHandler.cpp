/*
 * Holds one subscription to the application's unhandled-exception event and turns each report into
 * a log entry. Reporting uses no instance state, so the callback captures nothing and calls a
 * static method.
 */
#include "framework/core/managers/UnhandledExceptionHandler.hpp"

#include "engine/core/services/application.hpp"
#include "framework/core/logging/DebugLogging.hpp"

namespace Quorvale {

UnhandledExceptionHandler::UnhandledExceptionHandler() {
    subscription_ = engine::Application::UnhandledException().Subscribe(
        [](const engine::UnhandledExceptionEventArgs& arguments) {
            OnUnhandledException(arguments.exceptionObject);
        });
    subscribed_ = true;
}

UnhandledExceptionHandler::~UnhandledExceptionHandler() { Dispose(); }

void UnhandledExceptionHandler::Dispose() {
    // Makes disposal repeatable: QuorvaleRoot disposes explicitly, and the destructor then calls
    // this again.
    if (!subscribed_) return;
    engine::Application::UnhandledException().Unsubscribe(subscription_);
    subscribed_ = false;
}

void UnhandledExceptionHandler::OnUnhandledException(std::exception_ptr exceptionObject) {
    std::string text;
    try {
        // Rethrowing is how the type behind the pointer is found. A null pointer skips the throw
        // and is logged with empty text.
        if (exceptionObject) std::rethrow_exception(exceptionObject);
    } catch (const std::exception&) {
        DebugLogging::LogException(exceptionObject);
        return;
    } catch (const std::string& value) {
        text = value;
    } catch (const char* value) {
        text = value != nullptr ? value : "";
    } catch (...) {
        // An object without a text form.
    }
    DebugLogging::LogError(logCategory, "Unhandled exception: exceptionObject = " + text);
}

}  // namespace Quorvale
