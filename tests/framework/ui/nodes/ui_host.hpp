/*
 * Gives UI node tests a host whose clock, delta time and touch are plain fields, and reads node
 * assets from JSON. A test sets those fields directly, and the nodes reach them through the host
 * interface. Notifications going the other way are flattened into strings, so a test can compare
 * them in order. ReadFixture loads a file by name and passes the parsed document on to ReadAsset,
 * which registers the node types before it reads the sheet.
 */
#pragma once
// A stand-in for the UI manager as the nodes see it: frames are stepped by hand, messages are
// recorded by class name.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/source_dir.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/json.hpp"
#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"

namespace ui_test {

class TestHost : public Quorvale::Ui::IUiNodeHost {
public:
    int frame = 0;
    // The frame whose touch is already taken. -1 matches no frame counted up from 0, so the first
    // request succeeds.
    int grantedFrame = -1;
    float deltaTime = 0.25f;
    Quorvale::Localisation::ILocalisationConverter* converter = nullptr;
    std::vector<std::string> messages;
    sys::Event<const Quorvale::Ui::TouchedObjectInfo&> validTaps;

    bool AcquireSingleTouch() override {
        // One touch per frame number: at frame 3 the first caller gets true and later ones false,
        // until the test changes frame.
        if (grantedFrame == frame) return false;
        grantedFrame = frame;
        return true;
    }
    float DeltaTime() override { return deltaTime; }
    Quorvale::Localisation::ILocalisationConverter* LocalisationConverter() override { return converter; }
    void TriggerNotification(const Quorvale::NotificationManagement::INotification& notification) override {
        if (auto* audio = dynamic_cast<const Quorvale::NotificationPlayAudioClip*>(&notification)) {
            messages.push_back("audio " + audio->properties.clipName + " blend " + std::to_string(audio->properties.spatialBlend));
        } else if (auto* button = dynamic_cast<const Quorvale::Ui::UiButtonNotification*>(&notification)) {
            messages.push_back("button " + button->Data->identifier);
        } else if (auto* toggle = dynamic_cast<const Quorvale::Ui::UiToggleNotification*>(&notification)) {
            messages.push_back("toggle " + toggle->Data->identifier + (toggle->Ticked ? " on" : " off"));
        } else {
            // The text of a type name is up to the implementation, so an expected entry should be
            // built with typeid too, not spelled out.
            messages.push_back(typeid(notification).name());
        }
    }
    // Hands out the host's own event, so raising validTaps in a test reaches the listeners that
    // nodes added here.
    sys::Event<const Quorvale::Ui::TouchedObjectInfo&>& ValidTapOnUiObjectEvent() override { return validTaps; }
    Quorvale::AssetManagement::AssetManager* AssetManager() override { return assets; }
    // Null until a test sets it; the host does not own it.
    Quorvale::AssetManagement::AssetManager* assets = nullptr;
};

// Shows a key in brackets.
class BracketConverter : public Quorvale::Localisation::ILocalisationConverter {
public:
    std::string LanguageCode() override { return "en-US"; }
    std::optional<std::string> ConvertLocalisationText(const std::optional<std::string>& key) override {
        // An absent key stays absent, while an empty one becomes "[]".
        return key ? "[" + *key + "]" : std::optional<std::string>();
    }
};

inline std::shared_ptr<Quorvale::Ui::UiDataStorageAsset> ReadAsset(const nlohmann::ordered_json& document) {
    // Runs for each asset read, so the registration has to tolerate being repeated.
    Quorvale::Ui::RegisterUiNodeTypes();
    auto asset = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Ui::UiDataStorageAsset>();
    asset->ReadSheet(document, "panel.json");
    return asset;
}

inline std::shared_ptr<Quorvale::Ui::UiDataStorageAsset> ReadFixture(const std::string& name) {
    const std::string path = std::string(fm_support::SourceDir()) + "/tests/framework/ui/fixtures/" + name;
    std::ifstream in(path);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadAsset(sys::json::Parse(text, path));
}

}  // namespace ui_test
