#pragma once
// Registering the panel records is split over four sources, each of which parses the records'
// header and describes a quarter of them: in one source that took over 5 GB to compile.

namespace Fennmoor {

// Registers every panel record (the framework's loading-screen record too), the game's own UI node
// types and the selectors and framework nodes they name, so that panel assets may name them, and
// the game's UI components for panel scene files (FennmoorCanvasScaler).
void RegisterGamePanelTypes();

namespace PanelRegistration {

void RegisterPart0();
void RegisterPart1();
void RegisterPart2();
void RegisterPart3();

}  // namespace PanelRegistration

}  // namespace Fennmoor
