#pragma once
// A manager that can claim touches for itself (the UI while its input is blocked or a pointer is
// over a widget). The touch manager asks every acquired implementer about every touch of every
// frame; a true answer makes the touch count as over the UI.
namespace Quorvale {

class IInputHandlerManager {
public:
    virtual ~IInputHandlerManager() = default;
    virtual bool IsHandlingInput(int pointerId) const = 0;
};

}  // namespace Quorvale
