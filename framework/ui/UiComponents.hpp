#pragma once
// Registers the framework's UI component classes (and the engine's) for scene files; the UI
// manager calls it when it starts.
namespace Quorvale::Ui {
void RegisterSceneComponents();
}
