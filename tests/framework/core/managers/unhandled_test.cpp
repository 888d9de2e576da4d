// The root's handler of exceptions that nothing caught: exceptions are logged as exceptions, any
// other reported object as an error with its text; disposing ends the subscription.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "engine/core/services/application.hpp"
#include "framework/core/managers/UnhandledExceptionHandler.hpp"
#include "tests/framework/core/logging/test_support.hpp"

namespace {

class UnhandledExceptionTest : public logging_test::LoggingFixture {
protected:
    void SetUp() override { Register(); }
    // Looks for a part of the text, so the checks do not depend on what else the logger puts
    // around a message.
    bool AnyPassed(const std::string& part) const {
        for (const auto& text : Passed())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(UnhandledExceptionTest, ObjectsThatAreNoExceptionsAreLoggedWithTheirText) {
    // The handler must exist before anything is raised, because its lifetime carries the
    // subscription.
    Quorvale::UnhandledExceptionHandler handler;
    engine::Application::RaiseUnhandledException(std::make_exception_ptr(std::string("lost value")));
    EXPECT_TRUE(AnyPassed("Unhandled exception: exceptionObject = lost value"));
    engine::Application::RaiseUnhandledException(std::make_exception_ptr(42));
    EXPECT_TRUE(AnyPassed("Unhandled exception: exceptionObject = "));
}

TEST_F(UnhandledExceptionTest, ExceptionsAreLoggedAsExceptionsUntilDisposed) {
    Quorvale::UnhandledExceptionHandler handler;
    engine::Application::RaiseUnhandledException(std::make_exception_ptr(sys::InvalidOperationException("stray")));
    EXPECT_TRUE(AnyPassed("stray"));
    // Shows that a real exception does not also go through the branch for other objects, which
    // would log it with this prefix.
    EXPECT_FALSE(AnyPassed("Unhandled exception: exceptionObject"));
    handler.Dispose();
    engine::Application::RaiseUnhandledException(std::make_exception_ptr(std::string("after")));
    // The text "after" is used nowhere else in this test, so a match could only come from the
    // object raised once the handler was disposed.
    EXPECT_FALSE(AnyPassed("exceptionObject = after"));
}

}  // namespace
