#pragma once
// The engine UI's scene components (rectangles, canvases, graphics, widgets, layout, ray casts,
// events, renderers), registered by name: the UI module's registration function, which the
// program and every test program call in layer order after the core's (engine/core/registration.hpp).
namespace engine::ui {
void RegisterUiTypes();
}
