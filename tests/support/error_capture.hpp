#pragma once
// The text of the error a call raises, for comparing exact error texts in tables of cases.
#include <exception>
#include <string>
#include <utility>

#include "engine/lang/errors.hpp"

namespace test_support {

// what() of the exception the call throws; "(no error)" when it returns.
template <class F>
std::string ErrorText(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// "<kind>: <text>" of the error kind the call raises, "(other error) <text>" for an exception that
// is no error kind, "(no error)" when it returns.
template <class F>
std::string ErrorKindAndText(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const sys::Exception& e) {
        return std::string(e.KindName()) + ": " + e.what();
    } catch (const std::exception& e) {
        return std::string("(other error) ") + e.what();
    }
    return "(no error)";
}

// what() when the call raises TError; "(other error) <text>" for another exception.
template <class TError, class F>
std::string ErrorTextOf(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const TError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("(other error) ") + e.what();
    }
    return "(no error)";
}

}  // namespace test_support
