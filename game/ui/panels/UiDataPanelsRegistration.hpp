#pragma once
// Registering the panel records is split over four sources, each of which parses the records'
// header and describes a quarter of them: in one source that took over 5 GB to compile.

namespace Fennmoor {

// The game UI module's registration function (called in layer order after the UI framework's,
// Quorvale::Ui::RegisterUiTypes): every panel record, the game's own UI node types and selectors,
// so that panel assets may name them, and the game's UI components for panel scene files
// (FennmoorCanvasScaler).
void RegisterGamePanelTypes();

namespace PanelRegistration {

void RegisterPart0();
void RegisterPart1();
void RegisterPart2();
void RegisterPart3();

}  // namespace PanelRegistration

}  // namespace Fennmoor
