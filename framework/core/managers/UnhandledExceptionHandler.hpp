#pragma once
// Logs what reaches the process-wide unhandled-exception report: exceptions as exceptions, any
// other reported object as an error under its own category.
#include <exception>
#include <string>

#include "engine/lang/event.hpp"

namespace Quorvale {

class UnhandledExceptionHandler {
public:
    static inline const std::string logCategory = "Unhandled Exception Handler";

    // Subscribes to the process's unhandled-exception event.
    UnhandledExceptionHandler();
    ~UnhandledExceptionHandler();
    UnhandledExceptionHandler(const UnhandledExceptionHandler&) = delete;
    UnhandledExceptionHandler& operator=(const UnhandledExceptionHandler&) = delete;

    void Dispose();

    // Logs the reported object: an exception as an exception, anything else (or nothing) as an error.
    static void OnUnhandledException(std::exception_ptr exceptionObject);

private:
    sys::SubscriptionId subscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace Quorvale
