#pragma once
// Registers every UI component class for scene files. Each class lives in a static library
// object that nothing else may reference, so registration is one call that names them all; a
// program that reads UI scene files calls it at start-up (the framework's UI manager does).
namespace engine::ui {
void RegisterSceneComponents();
}
