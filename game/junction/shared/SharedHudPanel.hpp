#pragma once
// The base of the shared HUD's panels and its typed panel load: Setup enters a panel into the
// host's open list, Close moves it to the closing list (no longer refreshed), Unload removes it
// and closes its scene.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/shared/SharedManager.hpp"

namespace Fennmoor {

class SharedManager::SharedHud::Panel : public Quorvale::Ui::UiManager::Panel {
public:
    Panel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
        : Quorvale::Ui::UiManager::Panel(std::move(uiScene), uiData) {}

    virtual void Setup(SharedHud* owner);
    virtual void Refresh() = 0;
    virtual void Close();
    void Unload();

    // This panel as the UI manager holds it.
    std::shared_ptr<Panel> Self();

    SharedHud* hud = nullptr;
};

template <class T>
void SharedManager::SharedHud::LoadPanel(const std::string& name,
                                         std::function<void(std::shared_ptr<T>, std::function<void()>)> loaded,
                                         std::function<void()> failed) {
    static_assert(std::is_base_of_v<Quorvale::Ui::UiManager::Panel, T>, "a panel class derives UiManager::Panel");
    auto* ui = UiManager();
    if (ui == nullptr) {
        Quorvale::DebugLogging::LogWarning(LogCategory, "No UI manager to open " + name);
        if (failed) failed();
        return;
    }
    // The HUD may be gone by the time the load answers; the handle is known once Load returns.
    std::weak_ptr<char> live = alive;
    auto handle = std::make_shared<const Quorvale::IAssetHandle*>(nullptr);
    auto ended = std::make_shared<bool>(false);
    auto end = [this, live, handle, ended] {
        *ended = true;
        if (live.lock()) RemoveHandle(*handle);
    };
    auto fail = [live, failed, end] {
        end();
        if (failed && live.lock()) failed();
    };
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<T>>>(
        [this, live, loaded, end](const std::shared_ptr<T>& panel) {
            end();
            if (!loaded || !live.lock()) return;
            std::shared_ptr<Quorvale::Ui::UiManager::Panel> opened = panel;
            loaded(panel, [this, live, opened] {
                if (!live.lock()) return;
                if (auto* owner = UiManager(); owner != nullptr && opened) owner->Close(opened);
            });
        });
    // A panel that does not open leaves the HUD free to ask again; its completion never runs.
    operation->failedAction += [name, fail](const std::shared_ptr<Quorvale::IError>& error) {
        if (error) error->Log();
        Quorvale::DebugLogging::LogWarning(LogCategory, "The panel " + name + " did not open");
        fail();
    };
    operation->exceptionAction += [name, fail](std::exception_ptr exception) {
        Quorvale::DebugLogging::LogException(exception);
        Quorvale::DebugLogging::LogWarning(LogCategory, "The panel " + name + " did not open");
        fail();
    };
    operation->cancelAction += [fail] { fail(); };
    auto loading = ui->Load<T>(name, operation, nullptr, nullptr, false);
    if (loading && !*ended) {
        *handle = loading.get();
        panelHandleList.push_back(loading);
    }
}

}  // namespace Fennmoor
