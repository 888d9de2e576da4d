#pragma once
// The UI framework's types that outside data names: its scene components and populators, the
// data-node and selector classes of UI assets, the loading screen's record. Its registration
// function, called in layer order after the engine UI's (see docs/ARCHITECTURE.md).
namespace Quorvale::Ui {
void RegisterUiTypes();
}
