#pragma once
// Canvases, the canvas scaler and canvas groups.
//
// A root canvas covers the screen: in overlay mode its world space is screen pixels (origin at the
// bottom left), in camera mode it stands planeDistance in front of its camera and fills that
// camera's view. Its rectangle is the screen size divided by the scale factor. A nested canvas is
// laid out like any rectangle and only groups its graphics for ray casting and sorting.
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/component.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"

#include <optional>

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public ComponentT<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode renderMode() const noexcept { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // The camera of a camera-mode canvas (null: it behaves as an overlay).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = Ref<Camera>(camera); }
    float planeDistance() const noexcept { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    int sortingOrder() const noexcept { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Screen pixels per canvas unit; a nested canvas reads its root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    // Sprite pixels per canvas unit, as the canvas scaler sets it.
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera ray casts and screen conversions use: null for overlay and world canvases
    // without a camera.
    Camera* eventCamera() const;

    // Places a root canvas on the screen (called before its geometry is read).
    void UpdateRootPlacement();

    // The screen in pixels the canvases cover (the device's screen).
    static sys::Vector2 ScreenSize();

    static void Describe(sys::TypeBuilder<Canvas>& t);

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets its canvas's scale factor each frame (and when enabled). Scaled with the screen size, the
// screen is matched against the reference resolution: a log-space blend of the width and height
// ratios by matchWidthOrHeight, the smaller ratio (expand) or the larger (shrink).
class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const noexcept { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    float scaleFactor() const noexcept { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    const sys::Vector2& referenceResolution() const noexcept { return referenceResolution_; }
    void SetReferenceResolution(const sys::Vector2& resolution) { referenceResolution_ = resolution; }
    // 0 matches the width, 1 the height, between them a logarithmic blend.
    float matchWidthOrHeight() const noexcept { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    ScreenMatchMode screenMatchMode() const noexcept { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // The screen size the scale is worked out for: the override when set, else the device's.
    virtual sys::Vector2 ScreenSize() const;
    void SetScreenSizeOverride(std::optional<sys::Vector2> size) { screenSizeOverride_ = size; }
    // The screen's dots per inch: the override when set (0 is allowed: a screen that reports
    // none), else the device's.
    virtual float ScreenDpi() const;
    void SetScreenDpiOverride(std::optional<float> dpi) { screenDpiOverride_ = dpi; }

    // The factor the current settings give (scaled with the screen: the matched scale).
    float ComputeScaleFactor() const;
    // The screen matched against the reference resolution (1 when either has no size).
    float MatchedScale() const;
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    static void Describe(sys::TypeBuilder<CanvasScaler>& t);

protected:
    // The scale-with-screen-size step: the canvas's scale factor becomes the matched scale.
    virtual void HandleScaleWithScreenSize();
    // On the canvas of this object when it is a root canvas.
    void SetCanvasScaleFactor(float factor);
    void SetCanvasReferencePixelsPerUnit(float value);

    template <class T>
    static void DescribeScaler(sys::TypeBuilder<T>& t) {
        t.Property("uiScaleMode", &T::uiScaleMode, &T::SetUiScaleMode);
        t.Property("scaleFactor", &T::scaleFactor, &T::SetScaleFactor);
        t.Property("referenceResolution", &T::referenceResolution, &T::SetReferenceResolution);
        t.Property("matchWidthOrHeight", &T::matchWidthOrHeight, &T::SetMatchWidthOrHeight);
        t.Property("screenMatchMode", &T::screenMatchMode, &T::SetScreenMatchMode);
        t.Property("referencePixelsPerUnit", &T::referencePixelsPerUnit, &T::SetReferencePixelsPerUnit);
    }

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    sys::Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float referencePixelsPerUnit_ = 100.0f;
    std::optional<sys::Vector2> screenSizeOverride_;
    std::optional<float> screenDpiOverride_;
};

// Told when a canvas group on its object or on an ancestor changes (a value, enabled or not).
class ICanvasGroupChangedHandler {
public:
    virtual ~ICanvasGroupChangedHandler() = default;
    virtual void OnCanvasGroupChanged() = 0;
};

class CanvasGroup final : public ComponentT<CanvasGroup> {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    void OnEnable() override { NotifyChanged(); }
    void OnDisable() override { NotifyChanged(); }

    // The product of the alphas of the enabled groups from the object up to the first that
    // ignores its parents; 1 without groups.
    static float EffectiveAlpha(const SceneObject& object);
    // False when an enabled group on the way up (to the first that ignores its parents) says no.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    static void Describe(sys::TypeBuilder<CanvasGroup>& t);

private:
    // Tells every handler on this object and its descendants (inactive ones too).
    void NotifyChanged();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui

SYS_ENUM(engine::ui::RenderMode, "Engine.UI.RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)
SYS_ENUM(engine::ui::ScaleMode, "Engine.UI.CanvasScaler+ScaleMode", ConstantPixelSize, ScaleWithScreenSize)
SYS_ENUM(engine::ui::ScreenMatchMode, "Engine.UI.CanvasScaler+ScreenMatchMode", MatchWidthOrHeight, Expand, Shrink)
