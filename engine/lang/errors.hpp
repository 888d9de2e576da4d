/*
 * Forms a tree of exception classes under one root that derives from std::exception, so a handler
 * can name a single kind, a branch such as IOException, or the root. The root owns the text and an
 * optional inner exception; derived kinds pass both up through their constructors and override the
 * name they report. Simple kinds are generated by a local macro, while the argument kinds are
 * written out because they compose their text from a message and a parameter name. KindNameOf goes
 * the other way and finds a kind name for a caught std::exception.
 */
#pragma once
// The standard error kinds the framework and the game raise and catch. Callers catch by kind, so each kind is its own class;
// what() is always the full text. The standard texts are built here and nowhere else.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace sys {

// Catch by reference: catching a base kind by value slices the object, and KindName then reports
// the base's name.
class Exception : public std::exception {
public:
    // Both arguments are taken by value and moved into place, so a derived constructor can hand a
    // temporary up the chain without copying the text.
    explicit Exception(std::string message = "Exception of type 'System.Exception' was thrown.",
                       std::exception_ptr inner = nullptr)
        : message_(std::move(message)), inner_(std::move(inner)) {}
    // The pointer refers to message_ and is valid only while this exception object lives.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    // Null when no cause was given. To inspect the cause, pass a non-null pointer to
    // std::rethrow_exception inside a try block.
    const std::exception_ptr& InnerException() const noexcept { return inner_; }
    // Name of the kind as the runtime spelled it, for logs and debug texts.
    virtual const char* KindName() const noexcept { return "System.Exception"; }

private:
    std::string message_;
    std::exception_ptr inner_;
};

// Base must already be declared and accept (message, inner) in that order. The expansion ends with
// its own semicolon, so uses are written without one.
#define SYS_DECLARE_EXCEPTION(Name, Base, FullName, DefaultText)                       \
    class Name : public Base {                                                          \
    public:                                                                             \
        explicit Name(std::string message = DefaultText, std::exception_ptr inner = nullptr) \
            : Base(std::move(message), std::move(inner)) {}                             \
        const char* KindName() const noexcept override { return FullName; }             \
    };

// Order matters here: a kind must stand below its base, as FileNotFoundException does below
// IOException.
SYS_DECLARE_EXCEPTION(SystemException, Exception, "System.SystemException", "System error.")
SYS_DECLARE_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException",
                      "Operation is not valid due to the current state of the object.")
SYS_DECLARE_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException",
                      "The method or operation is not implemented.")
SYS_DECLARE_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException",
                      "Specified method is not supported.")
SYS_DECLARE_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException",
                      "Object reference not set to an instance of an object")
SYS_DECLARE_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException",
                      "Specified cast is not valid.")
SYS_DECLARE_EXCEPTION(FormatException, SystemException, "System.FormatException",
                      "Invalid format.")
SYS_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException",
                      "Index was outside the bounds of the array.")
SYS_DECLARE_EXCEPTION(KeyNotFoundException, SystemException,
                      "System.Collections.Generic.KeyNotFoundException",
                      "The given key was not present in the dictionary.")
SYS_DECLARE_EXCEPTION(IOException, SystemException, "System.IO.IOException", "I/O Error")
SYS_DECLARE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException",
                      "Unable to find the specified file.")
SYS_DECLARE_EXCEPTION(DirectoryNotFoundException, IOException, "System.IO.DirectoryNotFoundException",
                      "Could not find a part of the path.")
SYS_DECLARE_EXCEPTION(OverflowException, SystemException, "System.OverflowException",
                      "Arithmetic operation resulted in an overflow.")
// The engine's kind for an object, component or built-in asset that is not there.
SYS_DECLARE_EXCEPTION(MissingComponentException, SystemException, "MissingComponentException",
                      "The object or asset is missing.")
SYS_DECLARE_EXCEPTION(OperationCanceledException, SystemException, "System.OperationCanceledException",
                      "The operation was canceled.")

#undef SYS_DECLARE_EXCEPTION

// Argument errors carry an optional parameter name, appended to the text the way the runtime did:
// message, a line break, "Parameter name: " and the name.
class ArgumentException : public SystemException {
public:
    // The base is initialised before the members, so ComposeText reads message and paramName while
    // they are still whole; the moves into the two fields come afterwards. Moving either string in
    // the base initialiser would leave its field without the text.
    explicit ArgumentException(std::string message = "Value does not fall within the expected range.",
                               std::string paramName = {}, std::exception_ptr inner = nullptr)
        : SystemException(ComposeText(message, paramName), std::move(inner)),
          bareMessage_(std::move(message)), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return paramName_; }
    // The text without the parameter-name line.
    const std::string& BareMessage() const noexcept { return bareMessage_; }
    const char* KindName() const noexcept override { return "System.ArgumentException"; }

    // Static because it runs in the constructor's initialiser list, before the object exists. "Bad
    // value" with "count" gives "Bad value", a line break and "Parameter name: count"; an empty
    // name leaves the message unchanged.
    static std::string ComposeText(const std::string& message, const std::string& paramName) {
        if (paramName.empty()) return message;
        return message + "\nParameter name: " + paramName;
    }

private:
    // Kept apart because the inherited message_ already includes the parameter-name line.
    std::string bareMessage_;
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    // The parameter name comes first here, the reverse of ArgumentException, so a single string
    // argument is taken as the name and the standard message stays.
    explicit ArgumentNullException(std::string paramName = {},
                                   std::string message = "Argument cannot be null.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    const char* KindName() const noexcept override { return "System.ArgumentNullException"; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    // Same argument order as ArgumentNullException: name first, then message.
    explicit ArgumentOutOfRangeException(std::string paramName = {},
                                         std::string message = "Argument is out of range.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    const char* KindName() const noexcept override { return "System.ArgumentOutOfRangeException"; }
};

// The kind name of any exception, ours or a standard one.
inline std::string KindNameOf(const std::exception& e) {
    // Tried first, so that the virtual KindName answers with the most derived kind.
    if (auto* s = dynamic_cast<const Exception*>(&e)) return s->KindName();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "System.OutOfMemoryException";
    return "System.Exception";
}

}  // namespace sys
