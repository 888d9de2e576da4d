#include "framework/ui/nodes/UiValueNodes.hpp"

#include <algorithm>

#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"

namespace Quorvale::Ui {

float UiDataStorageNodeNumberCountProgress::Progress() const {
    if (!numberCountText) return UiDataStorageNodeProgress::Progress();
    if (minimumValue == maximumValue) return 0.0f;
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
        auto map = std::make_unique<Collections::Generic::Dictionary<std::string, std::shared_ptr<ColourValue>>>();
        for (const auto& entry : shaderColourList) map->Add(entry.id, entry.colour);
        cachedShaderColourMap = std::move(map);
    }
    return *cachedShaderColourMap;
}

void RegisterUiNodeTypes() {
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
                       UiDataStorageNodePrefab, UiDataStorageNodeMaterial, UiDataStorageNodeMesh,
                       UiDataStorageNodeCanvas>();
}

}  // namespace Quorvale::Ui
