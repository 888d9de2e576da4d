#pragma once
// What UI nodes ask of the UI manager that initialised their asset. The manager implements it;
// the nodes name the manager itself only as a pointer, so they stay below it.
#include <memory>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/lang/event.hpp"
#include "framework/core/notifications/INotification.hpp"
#include "framework/data/localisation/ILocalisationConverter.hpp"

namespace Quorvale::AssetManagement {
class AssetManager;
}

namespace Quorvale::Ui {

class UiManager;

// One valid tap as the input module reports it: the object under the release and the button it
// belongs to (either may be null).
struct TouchedObjectInfo {
    engine::Ref<engine::SceneObject> touchedObject;
    engine::Ref<engine::SceneObject> relatedPressableObject;
    bool IsPressable() const { return static_cast<bool>(relatedPressableObject); }
    bool HasObject() const { return static_cast<bool>(touchedObject); }
};

class IUiNodeHost {
public:
    virtual ~IUiNodeHost() = default;
    // True for the first call in a frame only.
    virtual bool AcquireSingleTouch() = 0;
    // The frame time the animate nodes advance by.
    virtual float DeltaTime() = 0;
    virtual Localisation::ILocalisationConverter* LocalisationConverter() = 0;
    // Raises a message on the notification bus.
    virtual void TriggerNotification(const NotificationManagement::INotification& notification) = 0;
    // Loads the images and templates that nodes name; null when there is none.
    virtual AssetManagement::AssetManager* AssetManager() = 0;
    // The input module's valid taps.
    virtual sys::Event<const TouchedObjectInfo&>& ValidTapOnUiObjectEvent() = 0;
};

}  // namespace Quorvale::Ui
