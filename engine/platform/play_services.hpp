#pragma once
// The device's store-services availability check and the native alert that asks the player to
// quit. Neither exists on this machine: the check answers the setting "playservices.status" (0,
// success, by default) and RecordingNativeAlert, the bound stand-in, keeps the dialogs it is asked
// to show.
#include <memory>
#include <string>
#include <vector>

namespace engine::playservices {

// The availability answers the game tells apart; any other value counts as unavailable.
inline constexpr int Success = 0;
inline constexpr const char* StatusSetting = "playservices.status";

// The availability answer for the current activity: the setting's value.
int IsGooglePlayServicesAvailable();

class INativeAlert {
public:
    virtual ~INativeAlert() = default;
    // A modal dialog whose one button closes the application.
    virtual void DisplayQuitDialog(const std::string& message, const std::string& buttonText) = 0;
};

INativeAlert& NativeAlert();
// Null puts the stand-in back; returns the previous binding.
std::shared_ptr<INativeAlert> SetNativeAlert(std::shared_ptr<INativeAlert> alert);

class RecordingNativeAlert final : public INativeAlert {
public:
    struct Dialog {
        std::string message;
        std::string buttonText;
    };
    void DisplayQuitDialog(const std::string& message, const std::string& buttonText) override {
        shown.push_back({message, buttonText});
    }
    std::vector<Dialog> shown;
};

}  // namespace engine::playservices
