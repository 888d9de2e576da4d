/*
 * Implements the value nodes that do more than hold fields: progress driven by a counting number,
 * the mesh colour map, and images and template objects loaded by asset name. A load starts in
 * SetReference, which passes the node itself to the asset manager as the receiver of the result
 * and keeps the returned handle. OnComplete, OnFailed, OnException and OnCancel each clear that
 * handle, and a new name or a shutdown cancels a load still pending. RegisterUiNodeTypes makes the
 * node types known to the type system.
 */
#include "framework/ui/nodes/UiValueNodes.hpp"

#include <algorithm>

#include "framework/assets/AssetManager.hpp"
#include "engine/core/scene/scene_format.hpp"

#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"

namespace Quorvale::Ui {

float UiDataStorageNodeNumberCountProgress::Progress() const {
    // Without a count text the inherited custom or default value is returned as it stands, without
    // the clamp below.
    if (!numberCountText) return UiDataStorageNodeProgress::Progress();
    // Equal bounds would divide by zero; this also covers a node whose bounds were both left at 0.
    if (minimumValue == maximumValue) return 0.0f;
    // With bounds 50 and 150, a value of 75 gives 25 / 100 = 0.25, and 200 gives 1.5, which is
    // clamped to 1. Reversed bounds work as well: from 100 down to 0, a value of 75 gives -25 /
    // -100 = 0.25.
    const double t = (numberCountText->RawCurrentValue() - minimumValue) / (static_cast<double>(maximumValue) - minimumValue);
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void UiDataStorageNodeNumberCountProgress::RemapReferences(const ReferenceMap& referenceMap) {
    UiDataStorageNodeProgress::RemapReferences(referenceMap);
    referenceMap.TryRemap<UiDataStorageNodeNumberCountText>(numberCountText);
}

const Collections::Generic::Dictionary<std::string, std::shared_ptr<UiDataStorageNode::ColourValue>>&
UiDataStorageNodeMesh::ShaderColourMap() {
    if (!cachedShaderColourMap) {
        // The map is filled in a local first. If Add throws on a repeated id, the cache stays
        // empty and the next call starts over instead of returning a half-filled map.
        auto map = std::make_unique<Collections::Generic::Dictionary<std::string, std::shared_ptr<ColourValue>>>();
        for (const auto& entry : shaderColourList) map->Add(entry.id, entry.colour);
        cachedShaderColourMap = std::move(map);
    }
    return *cachedShaderColourMap;
}

// ---- loads by asset name ----

namespace {
// The returned pointer refers to the node's operation interface but shares ownership of the node,
// so the node stays alive for as long as someone holds the operation. The node must itself be
// owned by a shared pointer.
template <class TNode, class TAsset>
std::shared_ptr<IAsynchronousOperation<TAsset*>> AsOperation(TNode& node) {
    auto self = std::dynamic_pointer_cast<TNode>(node.SharedNode());
    return std::shared_ptr<IAsynchronousOperation<TAsset*>>(self, static_cast<IAsynchronousOperation<TAsset*>*>(self.get()));
}

// Throws when the node's host has no asset manager, so callers can use the result without a check.
AssetManagement::AssetManager& Loader(const UiDataStorageNode& node) {
    AssetManagement::AssetManager* manager = node.Host().AssetManager();
    if (!manager) throw sys::NullReferenceException();
    return *manager;
}
}  // namespace

void UiDataStorageNodeImageReference::CancelLoad() {
    if (!handle) return;
    // The handle is moved out before Cancel is called. If Cancel calls OnCancel straight away, the
    // member is already empty, and the local keeps the handle alive until the call returns.
    auto pending = std::move(handle);
    pending->Cancel();
}

void UiDataStorageNodeImageReference::SetReference(const std::string& assetName) {
    // The same name is left alone whether its load is still pending or already done.
    if (imageReference.Assigned() && imageReference.Value() == assetName) return;
    imageReference.SetValue(assetName);
    // The old load has to be cancelled before its handle is overwritten, or its late result could
    // replace the sprite of the new name. The old sprite itself stays in the slot until the new
    // load ends.
    CancelLoad();
    handle = Loader(*this).LoadAsset<SpriteReference>(assetName, AsOperation<UiDataStorageNodeImageReference, SpriteReference>(*this));
}

void UiDataStorageNodeImageReference::OnComplete(SpriteReference* spriteReference) {
    // An empty result is stored as a null sprite, not as an unset slot, and the name stays
    // assigned.
    sprite.SetValue(spriteReference ? spriteReference->sprite : nullptr);
    handle.reset();
}

void UiDataStorageNodeImageReference::OnFailed(std::shared_ptr<IError>) {
    // Unsetting the name lets SetReference try the same name again; otherwise its first check
    // would return early.
    imageReference.Unset();
    sprite.Unset();
    handle.reset();
}

void UiDataStorageNodeImageReference::OnException(std::exception_ptr) {
    imageReference.Unset();
    sprite.Unset();
    handle.reset();
}

void UiDataStorageNodeImageReference::OnCancel() { handle.reset(); }

void UiDataStorageNodeImageReference::Unset() {
    // Cancelling comes first so that a pending load does not fill the slots again after they are
    // cleared.
    CancelLoad();
    sprite.Unset();
    imageReference.Unset();
}

void UiDataStorageNodeImageReference::OnShutdown() {
    CancelLoad();
    UiDataStorageNodeImage::OnShutdown();
}

void UiDataStorageNodePrefabReference::CancelLoad() {
    if (!handle) return;
    auto pending = std::move(handle);
    pending->Cancel();
}

void UiDataStorageNodePrefabReference::SetReference(const std::string& assetName) {
    if (prefabReference.Assigned() && prefabReference.Value() == assetName) return;
    prefabReference.SetValue(assetName);
    CancelLoad();
    handle = Loader(*this).LoadAsset<engine::Transform>(assetName,
                                                        AsOperation<UiDataStorageNodePrefabReference, engine::Transform>(*this));
}

void UiDataStorageNodePrefabReference::OnComplete(engine::Transform* templateRoot) {
    engine::SceneObject* loaded = templateRoot ? &templateRoot->sceneObject() : nullptr;
    prefab.SetValue(engine::Ref<engine::SceneObject>(loaded));
    // The handle is cleared before the event is raised: a listener may call SetReference at once,
    // and the handle of that new load must not be wiped afterwards. The prefab slot is already
    // filled, so listeners can read it too.
    handle.reset();
    onLoaded.Raise(loaded);
}

// onLoaded is not raised for a load that fails, throws or is cancelled, so its listeners hear of
// completed loads only.
void UiDataStorageNodePrefabReference::OnFailed(std::shared_ptr<IError> error) {
    if (error) error->Log();
    prefab.Unset();
    handle.reset();
}

void UiDataStorageNodePrefabReference::OnException(std::exception_ptr) {
    prefab.Unset();
    handle.reset();
}

void UiDataStorageNodePrefabReference::OnCancel() { handle.reset(); }

void UiDataStorageNodePrefabReference::OnShutdown() {
    // Listeners go first, so nothing that happens during the cancel or the base's shutdown reaches
    // them.
    onLoaded.Clear();
    CancelLoad();
    UiDataStorageNodePrefab::OnShutdown();
}

// One call covers the selectors too, as it ends by registering their types.
void RegisterUiNodeTypes() {
    engine::SceneComponents::Register<SpriteReference>();
    sys::RegisterTypes<UiDataStorageAsset, UiDataStorage, UiDataStorageNode, UiDataStorageNodeBooleanValue,
                       UiDataStorageNodeIntegerValue, UiDataStorageNodeFloatValue, UiDataStorageNodeStringValue,
                       UiDataStorageNodeLocalisationValue, UiDataStorageNodeColourValue, UiDataStorageNodeRectangleValue,
                       UiDataStorageNodeVector3Value, UiDataStorageNodeSpriteValue, UiDataStorageNodeMaterialValue,
                       UiDataStorageNodePrefabValue, UiDataStorageNodePanel, UiDataStorageNodeList, UiDataStorageNodeCell,
                       UiDataStorageNodeAudioClip, UiDataStorageNodeAnimate, UiDataStorageNodeButton,
                       UiDataStorageNodeDraggableButton, UiDataStorageNodeToggle, UiDataStorageNodeSlider,
                       UiDataStorageNodeScrollView, UiDataStorageNodeCanvasGroup, UiDataStorageNodeCombinedCanvasGroup,
                       UiDataStorageNodeTransform, UiDataStorageNodeText, UiDataStorageNodeRawText,
                       UiDataStorageNodeNumberText, UiDataStorageNodeNumberCountText, UiDataStorageNodeTimer,
                       UiDataStorageNodeTimeSpanText, UiDataStorageNodeDateTime, UiDataStorageNodeProgress,
                       UiDataStorageNodeNumberCountProgress, UiDataStorageNodeImage, UiDataStorageNodeRawImage,
                       UiDataStorageNodePrefab, UiDataStorageNodeImageReference, UiDataStorageNodePrefabReference,
                       UiDataStorageNodeMaterial, UiDataStorageNodeMesh,
                       UiDataStorageNodeCanvas>();
    RegisterUiSelectorTypes();
}

}  // namespace Quorvale::Ui
