/*
 * Works out where screen canvases stand, how many pixels a canvas unit covers, and how group
 * settings combine along a hierarchy. CanvasScaler::Refresh stores a factor on the root canvas of
 * its own object, and UpdateRootPlacement divides the screen by it, so the rectangle follows a new
 * factor only once both have run. Nested canvases take scale and event camera from the topmost
 * canvas. CanvasGroup sends change notices down to descendants, while its static queries walk
 * upwards afresh on each call.
 */
#include "engine/ui/canvas.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative, NaN and infinite factors are dropped and the old one stays, because
    // UpdateRootPlacement divides by this value.
    if (factor > 0.0f && std::isfinite(factor)) scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
    for (Transform* at = transform().parent(); at; at = at->parent())
        if (at->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk does not stop at the first canvas found: each higher one replaces it, so the
    // topmost wins.
    for (Transform* at = transform().parent(); at; at = at->parent())
        if (Canvas* c = at->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera_.get();
}

sys::Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

void Canvas::UpdateRootPlacement() {
    // World-space canvases keep the transform they were given, and nested ones are laid out by
    // their parents.
    if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    sys::Vector2 screen = ScreenSize();
    // With both anchors on one point, the size delta is the whole size and no parent rectangle
    // adds to it. A 1920 pixel wide screen at factor 2 gives 960 units.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(screen / scaleFactor_);
    Transform& t = transform();
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (!camera) {
        // The pivot is the rectangle's centre, so standing it at half the screen puts its bottom
        // left corner on the world origin. The scale then turns units back into pixels, which
        // makes world positions equal screen positions.
        t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        t.SetRotation({0.0f, 0.0f, 0.0f, 1.0f});
        t.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
        return;
    }
    // Stand planeDistance in front of the camera, scaled so one canvas unit covers scaleFactor pixels.
    CameraView view = camera->View();
    // The height the camera sees at planeDistance: a 60 degree field of view at distance 100 sees
    // about 115.5 world units. An orthographic view has the same height at any distance.
    float viewHeight = view.orthographic
                           ? 2.0f * view.orthographicSize
                           : 2.0f * planeDistance_ * std::tan(view.fieldOfView * 0.5f * sys::Mathf::Deg2Rad);
    float pixels = view.pixelRect.height > 0.0f ? view.pixelRect.height : screen.y;
    // World units per canvas unit. An orthographic size of 5 over 1000 pixels at factor 2 gives 2
    // * 10 / 1000 = 0.02; the rectangle is then 500 units high and spans 10 world units, the full
    // view.
    float scale = scaleFactor_ * viewHeight / pixels;
    sys::Rect pixelRect = view.pixelRect;
    sys::Vector3 centre = view.ScreenToWorldPoint({pixelRect.center().x, pixelRect.center().y, planeDistance_});
    t.SetPositionAndRotation(centre, view.rotation);
    t.SetLocalScale({scale, scale, scale});
}

void Canvas::Describe(sys::TypeBuilder<Canvas>& t) {
    t.Named("Engine.UI.Canvas", "engine_ui");
    t.Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode);
    t.Property("worldCamera", [](const Canvas& c) { return c.worldCamera_; },
               [](Canvas& c, Ref<Camera> camera) { c.worldCamera_ = std::move(camera); });
    t.Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance);
    t.Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
    // Reads the field and not scaleFactor(), which on a nested canvas would return the root's
    // value in place of its own.
    t.Property("scaleFactor", [](const Canvas& c) { return c.scaleFactor_; }, &Canvas::SetScaleFactor);
}

sys::Vector2 CanvasScaler::ScreenSize() const {
    return screenSizeOverride_ ? *screenSizeOverride_ : Canvas::ScreenSize();
}

float CanvasScaler::ScreenDpi() const { return screenDpiOverride_ ? *screenDpiOverride_ : Device::ScreenDpi(); }

float CanvasScaler::ComputeScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    return MatchedScale();
}

float CanvasScaler::MatchedScale() const {
    sys::Vector2 screen = ScreenSize();
    // Keeps zero out of the divisions and the logarithms below.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    float width = screen.x / referenceResolution_.x;
    float height = screen.y / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand: return std::min(width, height);
        case ScreenMatchMode::Shrink: return std::max(width, height);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // A blend in log space, so halving one axis and doubling the other cancel out.
    float logWidth = std::log2(width);
    float logHeight = std::log2(height);
    float match = sys::Mathf::Clamp01(match_);
    // For 1920 x 1080 against 800 x 600 the ratios are 2.4 and 1.8: match 0 gives 2.4, match 1
    // gives 1.8, and 0.5 gives their geometric mean, about 2.08.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::SetCanvasScaleFactor(float factor) {
    // A scaler beside a nested canvas, or without a canvas, has no effect.
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->SetScaleFactor(factor);
}

void CanvasScaler::SetCanvasReferencePixelsPerUnit(float value) {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->SetReferencePixelsPerUnit(value);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    SetCanvasScaleFactor(MatchedScale());
    SetCanvasReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::Refresh() {
    // Runs on enable and on every update, so a factor set directly on the root canvas lasts only
    // until the next Refresh. Only this branch goes through the virtual step; a constant pixel
    // size is written directly.
    if (scaleMode_ == ScaleMode::ScaleWithScreenSize) {
        HandleScaleWithScreenSize();
        return;
    }
    SetCanvasScaleFactor(scaleFactor_);
    SetCanvasReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::Describe(sys::TypeBuilder<CanvasScaler>& t) {
    t.Named("Engine.UI.CanvasScaler", "engine_ui");
    DescribeScaler(t);
}

void CanvasGroup::SetAlpha(float alpha) {
    // Setting the same value again returns early, which spares the subtree search in
    // NotifyChanged.
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    NotifyChanged();
}

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
    // A group not yet attached to an object has no children to search, so its setters only store
    // the value.
    if (!hasOwner()) return;
    for (Component* c : GetComponentsInChildren<Component>(true))
        if (auto* handler = dynamic_cast<ICanvasGroupChangedHandler*>(c)) handler->OnCanvasGroupChanged();
}

namespace {

// Calls visit on each enabled group from the object upwards until one ignores its parents or
// visit returns false.
template <class Visit>
void WalkGroups(const SceneObject& object, Visit visit) {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        bool stop = false;
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely: it is not visited, and its
            // ignoreParentGroups does not end the walk.
            if (!group->isActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            // Only noted here and acted on after the loop, so other groups on the same object
            // still count even when one of them ignores its parents.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Returning true keeps the walk going,
        // even at zero.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assignment is also the return value, so the first group that refuses both records false
    // and ends the walk.
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

void CanvasGroup::Describe(sys::TypeBuilder<CanvasGroup>& t) {
    t.Named("Engine.UI.CanvasGroup", "engine_ui");
    t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
    t.Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
    t.Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    t.Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace engine::ui
