#pragma once
// Scene-file registration of the framework's populators.

namespace Quorvale::Ui {

// Registers the populator classes for scene files (the UI's RegisterSceneComponents calls it).
void RegisterPopulatorComponents();

}  // namespace Quorvale::Ui
