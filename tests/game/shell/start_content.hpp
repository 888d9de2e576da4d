#pragma once
// What a start-session run reads: the main sheets, the UI panels and templates, a device id and the
// embedded backend's bundle folder with its revision's CRC.
#include <filesystem>

#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/application.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::ShellTests {

inline void InstallStartContent(DataManagerTests::GameContent& content, const std::filesystem::path& bundleFolder) {
    namespace fs = std::filesystem;
    content.InstallMainSheets();
    fs::copy(fs::path(fm_support::SourceDir()) / "tests/game/ui/content", content.root() / "content",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(fs::path(fm_support::SourceDir()) / "tests/framework/ui/content/templates",
             content.root() / "content/templates", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    engine::Content::RegisterScenes();
    auto& settings = engine::Settings::Current();
    settings.Set("device.id", "device-0001");
    settings.Set(GameEmbeddedBackendManager::BundleFolderSetting, bundleFolder.string());
    engine::files::WriteAllText(bundleFolder / "Android.crc", "305419896\n");
}

}  // namespace Fennmoor::ShellTests
