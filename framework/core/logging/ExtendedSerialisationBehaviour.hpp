#pragma once
// The base of components whose template references the asset editor stores in its own way (the
// UI populators). Nothing of it runs in the program; the markers only guide the editor.
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Quorvale {

class ExtendedSerialisationBehaviour : public KilnBehaviour {
public:
    class ISerialisationControl {
    public:
        virtual ~ISerialisationControl() = default;
        virtual bool AllowPrefabReferences() const = 0;
    };

    struct ExtendedAttribute {};
    struct IgnorePrefabSerialisationAttribute : ExtendedAttribute {};
    struct NullPrefabSerialisationAttribute : ExtendedAttribute {};

protected:
    ExtendedSerialisationBehaviour() = default;
    ExtendedSerialisationBehaviour(const ExtendedSerialisationBehaviour& other) = default;
};

}  // namespace Quorvale
