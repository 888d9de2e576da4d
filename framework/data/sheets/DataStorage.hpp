#pragma once
// The component on a sheet's scene object: it carries one DataStorageAsset and answers typed
// lookups over its rows. A sheet reaches the program as an object template with such a
// component; the asset manager makes the template from the sheet file (MakeSheetTemplate).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/data/sheets/DataStorageAsset.hpp"

namespace Quorvale::DataManagement {

class DataStorage : public engine::ComponentT<DataStorage, KilnBehaviour> {
public:
    // Set on the template; shared by its copies (a copy of a sheet object refers to the same asset).
    std::shared_ptr<DataStorageAsset> asset;

    // The asset class this kind of component expects.
    virtual const sys::Type& AssetType() const { return sys::TypeOf<DataStorageAsset>(); }

    // Every row of the sheet that is a T or derives from it, in sheet order.
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> GetDataStorage() const;
    // The only such row; 0 or several: "There must be exactly 1: <T> data entry (currently <n>)".
    template <class T>
    std::shared_ptr<T> GetSingleDataStorage() const;

    void Unload();

    // Sheet-level values of the file that belong to the component kind (the asset hash).
    virtual void ReadSheetComponentValues(const nlohmann::ordered_json& sheet, std::string_view source) {
        (void)sheet;
        (void)source;
    }

    // The object template of a named sheet for the asset manager: a template-area object named
    // fileName with a TComponent whose asset (a TAsset) is read from the sheet file
    // content/Resources/Data/<fileName>.json. Errors name the file (FileNotFoundException for a
    // missing sheet, FormatException for a bad one); no template is left behind on failure.
    template <class TComponent, class TAsset>
    static engine::SceneObject* MakeSheetTemplate(std::string_view fileName);
    // The same from the sheet's JSON text (a sheet that came in a bundle); errors name the sheet.
    template <class TComponent, class TAsset>
    static engine::SceneObject* MakeSheetTemplate(std::string_view fileName, std::string_view text);
    template <class TComponent, class TAsset>
    static engine::SceneObject* BuildSheetTemplate(std::string_view fileName, const nlohmann::ordered_json& sheet,
                                                   std::string_view source);

    static void Describe(sys::TypeBuilder<DataStorage>& t) {
        t.Named("Quorvale.DataManagement.DataStorage", "Quorvale");
    }

    [[noreturn]] static void ThrowSingleCount(const std::string& className, int count);
};

template <class T>
Collections::Generic::List<std::shared_ptr<T>> DataStorage::GetDataStorage() const {
    Collections::Generic::List<std::shared_ptr<T>> list;
    if (!asset) throw sys::NullReferenceException();
    for (const auto& node : asset->DataStorage()) {
        if (auto typed = std::dynamic_pointer_cast<T>(node)) list.Add(typed);
    }
    return list;
}

template <class T>
std::shared_ptr<T> DataStorage::GetSingleDataStorage() const {
    auto list = GetDataStorage<T>();
    if (list.Count() != 1) ThrowSingleCount(sys::TypeOf<T>().Name(), list.Count());
    return list[0];
}

template <class TComponent, class TAsset>
engine::SceneObject* DataStorage::BuildSheetTemplate(std::string_view fileName, const nlohmann::ordered_json& sheet,
                                                     std::string_view source) {
    static_assert(std::is_base_of_v<DataStorage, TComponent> && std::is_base_of_v<DataStorageAsset, TAsset>);
    auto sheetAsset = KilnScriptableObject::CreateInstance<TAsset>();
    sheetAsset->ReadSheet(sheet, source);
    engine::SceneObject* object = engine::SceneObject::CreateTemplate(std::string(fileName));
    try {
        auto* component = object->AddComponent<TComponent>();
        component->asset = sheetAsset;
        component->ReadSheetComponentValues(sheet, source);
    } catch (...) {
        engine::DestroyImmediate(object);
        throw;
    }
    return object;
}

template <class TComponent, class TAsset>
engine::SceneObject* DataStorage::MakeSheetTemplate(std::string_view fileName) {
    const std::string resource = DataStorageAsset::SheetResource(fileName);
    const nlohmann::ordered_json sheet = engine::Content::LoadResourceJson(resource);
    return BuildSheetTemplate<TComponent, TAsset>(fileName, sheet, engine::Content::ResourceFile(resource).string());
}

template <class TComponent, class TAsset>
engine::SceneObject* DataStorage::MakeSheetTemplate(std::string_view fileName, std::string_view text) {
    const nlohmann::ordered_json sheet = sys::json::Parse(text, fileName);
    return BuildSheetTemplate<TComponent, TAsset>(fileName, sheet, fileName);
}

}  // namespace Quorvale::DataManagement

namespace Quorvale::DataManagement {

// Registers the framework's sheet kinds and row bases, so that files may name them; the
// program's start-up calls it with the other modules' registrations.
void RegisterDataSheetTypes();

}  // namespace Quorvale::DataManagement
