#pragma once
// Failure objects: what asynchronous work hands to its failure callbacks. An error can write
// itself to the log; an operation's failure handler without a callback does exactly that.
#include <exception>
#include <string>

namespace Quorvale {

class IError {
public:
    virtual ~IError() = default;
    virtual void Log() const = 0;
};

// A failure described by a text, logged as an Error under its category.
class LogError : public IError {
public:
    LogError(std::string logCategory, std::string message)
        : logCategory(std::move(logCategory)), message(std::move(message)) {}
    void Log() const override;

    std::string logCategory;
    std::string message;
};

// A failure that is an exception, logged through the engine's log.
class ExceptionError : public IError {
public:
    explicit ExceptionError(std::exception_ptr exception) : exception(std::move(exception)) {}
    void Log() const override;

    std::exception_ptr exception;
};

}  // namespace Quorvale
