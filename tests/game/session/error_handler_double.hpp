#pragma once
// The application shell's error handler as the session manager sees it: it records every dialog
// it is asked for, with its recovery, and shows nothing.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/managers/BaseManager.hpp"

namespace Fennmoor::SessionTests {

class RecordingErrorHandler : public Quorvale::BaseManager::IErrorHandler {
public:
    struct Dialog {
        std::string title, message, confirm;
        std::function<void()> recovery;
    };

    void OnError(Quorvale::Manager*, const std::string& message, std::function<void()> recovery) override {
        plain.push_back(message);
        plainRecoveries.push_back(std::move(recovery));
    }
    void OnError(Quorvale::Manager*, const std::string& title, const std::string& message, const std::string& confirm,
                 std::function<void()> recovery) override {
        dialogs.push_back({title, message, confirm, std::move(recovery)});
    }

    std::vector<Dialog> dialogs;
    std::vector<std::string> plain;
    std::vector<std::function<void()>> plainRecoveries;
};

}  // namespace Fennmoor::SessionTests
