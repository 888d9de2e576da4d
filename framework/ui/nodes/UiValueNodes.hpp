/*
 * Holds the values as slots and plain fields that writers fill and bindings poll, so most of these
 * nodes need little code. Progress and raw image nodes keep a default beside a custom value, and
 * the custom one wins once it is set. The two reference nodes add loading by asset name:
 * SetReference starts a load, the node itself receives the result, and the slot inherited from the
 * plain image or prefab node is filled, so a reader of that base need not know about loading. The
 * Describe functions register the fields but leave out state such as handles and custom values.
 */
#pragma once
// Progress values, images, raw textures, template objects, material values, mesh colours and
// canvas switches: nodes the panels write and the value bindings read every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/transform.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"

namespace Quorvale::Ui {


class UiDataStorageNodeProgress : public UiDataStorageNode {
public:
    float defaultValue = 0.0f;
    float customValue = 0.0f;
    // A separate flag is needed because 0 is a valid custom value: with a default of 0.5,
    // SetProgress(0) must give 0, not 0.5. No method here clears it, so the default does not come
    // back by itself.
    bool hasCustomValue = false;

    // No changed flag: the bindings read it every frame.
    virtual float Progress() const { return hasCustomValue ? customValue : defaultValue; }
    // The value is stored as given, without a clamp to 0..1.
    virtual void SetProgress(float value) {
        customValue = value;
        hasCustomValue = true;
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeProgress>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeProgress", "Quorvale").Base<UiDataStorageNode>();
        t.Field("defaultValue", &UiDataStorageNodeProgress::defaultValue);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeProgress>);
    }
};

class UiDataStorageNodeNumberCountProgress : public UiDataStorageNodeProgress {
public:
    // While this is set, a value given to SetProgress is stored but not shown; Progress reads it
    // again once the reference is empty.
    NodeRef<UiDataStorageNodeNumberCountText> numberCountText;
    // The bounds are in the units of the counted number, not fractions. Until they are made to
    // differ, a node with a count text reports 0.
    float minimumValue = 0.0f;
    float maximumValue = 0.0f;

    // With a count text: where its current value lies between the bounds, within 0..1.
    float Progress() const override;
    void RemapReferences(const ReferenceMap& referenceMap) override;
    // Once the reference is dropped, Progress falls back to the inherited custom or default value
    // instead of following the count.
    void DropReferences() override {
        UiDataStorageNodeProgress::DropReferences();
        numberCountText.reset();
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeNumberCountProgress>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeNumberCountProgress", "Quorvale").Base<UiDataStorageNodeProgress>();
        t.Field("numberCountText", &UiDataStorageNodeNumberCountProgress::numberCountText);
        t.Field("minimumValue", &UiDataStorageNodeNumberCountProgress::minimumValue);
        t.Field("maximumValue", &UiDataStorageNodeNumberCountProgress::maximumValue);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeNumberCountProgress>);
    }
};

// The members are slots, so "not assigned" is a state of its own, apart from an assigned null or
// false. The reference node below uses both: a failed load unsets the sprite, while an empty
// result assigns null.
class UiDataStorageNodeImage : public UiDataStorageNode {
public:
    SpriteValue sprite;
    ColourValue colour;
    BooleanValue disabled;
    MaterialValue material;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeImage>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeImage", "Quorvale").Base<UiDataStorageNode>();
        t.Field("sprite", &UiDataStorageNodeImage::sprite);
        t.Field("colour", &UiDataStorageNodeImage::colour);
        t.Field("disabled", &UiDataStorageNodeImage::disabled);
        t.Field("material", &UiDataStorageNodeImage::material);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeImage>);
    }
};

// An image loaded by asset name: the sprite arrives a frame or more after the name is set.
class UiDataStorageNodeImageReference : public UiDataStorageNodeImage,
                                        public IAsynchronousOperation<SpriteReference*>,
                                        public IAsynchronousOperationFailure {
public:
    static inline const DebugLogging::Category LogCategory{"UIImageReference"};

    // Besides naming the asset, this is what SetReference compares against to avoid a second load,
    // so writing it directly changes which calls start one.
    StringValue imageReference;
    // Kept so that a load can be cancelled; the four callbacks below empty it when the load ends.
    std::shared_ptr<IHandle> handle;

    void OnComplete(SpriteReference* spriteReference) override;
    void OnFailed(std::shared_ptr<IError> error) override;
    // The exception itself is not kept or logged here; what remains of it is that the name and the
    // sprite are unset.
    void OnException(std::exception_ptr exception) override;
    void OnCancel() override;
    // Loads the named sprite unless that name is already set; a pending load is cancelled first.
    virtual void SetReference(const std::string& assetName);
    // Clears the name as well as the sprite, so a later SetReference with the same name loads it
    // again.
    void Unset();
    // The pending load is cancelled before the base shuts down, so that its result does not arrive
    // at a node that is already shut down.
    void OnShutdown() override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodeImageReference>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeImageReference", "Quorvale").Base<UiDataStorageNodeImage>();
        t.Field("imageReference", &UiDataStorageNodeImageReference::imageReference);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeImageReference>);
    }

private:
    void CancelLoad();
};

class UiDataStorageNodeRawImage : public UiDataStorageNode {
public:
    std::shared_ptr<Texture> defaultImage;
    std::shared_ptr<Texture> customImage;

    // A null custom texture means "none set", so no flag is needed as in the progress node. The
    // result is null when neither texture is there.
    virtual std::shared_ptr<Texture> GetTexture() const { return customImage ? customImage : defaultImage; }
    // Passing null takes the custom texture away and brings the default back.
    virtual void SetTexture(std::shared_ptr<Texture> texture) { customImage = std::move(texture); }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeRawImage>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeRawImage", "Quorvale").Base<UiDataStorageNode>();
        t.Field("defaultImage", &UiDataStorageNodeRawImage::defaultImage);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeRawImage>);
    }
};

class UiDataStorageNodePrefab : public UiDataStorageNode {
public:
    PrefabValue prefab;
    static void Describe(sys::TypeBuilder<UiDataStorageNodePrefab>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodePrefab", "Quorvale").Base<UiDataStorageNode>();
        t.Field("prefab", &UiDataStorageNodePrefab::prefab);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodePrefab>);
    }
};

// A template object loaded by asset name.
class UiDataStorageNodePrefabReference : public UiDataStorageNodePrefab,
                                         public IAsynchronousOperation<engine::Transform*>,
                                         public IAsynchronousOperationFailure {
public:
    StringValue prefabReference;
    std::shared_ptr<IHandle> handle;
    // Raised when a load completes, with null if the result was empty. By then the prefab slot
    // holds the same object and the handle is cleared. Shutdown removes all listeners.
    sys::Event<engine::SceneObject*> onLoaded;

    void OnComplete(engine::Transform* templateRoot) override;
    void OnFailed(std::shared_ptr<IError> error) override;
    void OnException(std::exception_ptr exception) override;
    void OnCancel() override;
    // A call with the name already set does nothing, so onLoaded is not raised again for it. A
    // listener added after the load has to read the prefab slot instead. A new name cancels the
    // pending load, while the old prefab stays in its slot until the new load ends.
    virtual void SetReference(const std::string& assetName);
    void OnShutdown() override;

    static void Describe(sys::TypeBuilder<UiDataStorageNodePrefabReference>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodePrefabReference", "Quorvale").Base<UiDataStorageNodePrefab>();
        t.Field("prefabReference", &UiDataStorageNodePrefabReference::prefabReference);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodePrefabReference>);
    }

private:
    void CancelLoad();
};

class UiDataStorageNodeMaterial : public UiDataStorageNode {
public:
    StringValue shaderName;
    FloatValue shaderValue;
    static void Describe(sys::TypeBuilder<UiDataStorageNodeMaterial>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeMaterial", "Quorvale").Base<UiDataStorageNode>();
        t.Field("shaderName", &UiDataStorageNodeMaterial::shaderName);
        t.Field("shaderValue", &UiDataStorageNodeMaterial::shaderValue);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeMaterial>);
    }
};

class UiDataStorageNodeMesh : public UiDataStorageNode {
public:
    class ShaderColour {
    public:
        std::string id;
        // Created with the entry, so a new entry has a colour object to write to. Copies of the
        // entry share that object, and so does the map built from the list.
        std::shared_ptr<ColourValue> colour = std::make_shared<ColourValue>();
        // The colours are compared by pointer, not by value: a copy equals its source because both
        // share one object, but two entries made separately with the same id and the same colour
        // are not equal.
        friend bool operator==(const ShaderColour& a, const ShaderColour& b) { return a.id == b.id && a.colour == b.colour; }
        static void Describe(sys::TypeBuilder<ShaderColour>& t) {
            t.Named("Quorvale.Ui.UiDataStorageNodeMesh+ShaderColour", "Quorvale");
            t.Field("id", &ShaderColour::id);
            t.Field("colour", &ShaderColour::colour);
        }
    };

    // The entries have to be complete before the first call of ShaderColourMap, since entries
    // added or removed later do not reach the map.
    std::vector<ShaderColour> shaderColourList;

    // Built on first use from the list in order; a repeated id is the dictionary's duplicate-key error.
    const Collections::Generic::Dictionary<std::string, std::shared_ptr<ColourValue>>& ShaderColourMap();

    static void Describe(sys::TypeBuilder<UiDataStorageNodeMesh>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeMesh", "Quorvale").Base<UiDataStorageNode>();
        t.Field("shaderColourList", &UiDataStorageNodeMesh::shaderColourList);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeMesh>);
    }

private:
    // Empty until the first call and not rebuilt after it, so the reference handed out stays valid
    // as long as the node lives. A change made inside an entry's ColourValue is still seen through
    // the map, because both hold the same object.
    std::unique_ptr<Collections::Generic::Dictionary<std::string, std::shared_ptr<ColourValue>>> cachedShaderColourMap;
};

class UiDataStorageNodeCanvas : public UiDataStorageNode {
public:
    BooleanValue disabled;
    IntegerValue sortOrder;
    static void Describe(sys::TypeBuilder<UiDataStorageNodeCanvas>& t) {
        t.Named("Quorvale.Ui.UiDataStorageNodeCanvas", "Quorvale").Base<UiDataStorageNode>();
        t.Field("disabled", &UiDataStorageNodeCanvas::disabled);
        t.Field("sortOrder", &UiDataStorageNodeCanvas::sortOrder);
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeCanvas>);
    }
};

}  // namespace Quorvale::Ui
