#pragma once
// The asset module's types that outside data names: the bundle mapping and the asset-name
// mapping, registered by name in layer order (see docs/ARCHITECTURE.md, "Registering types").
namespace Quorvale {

void RegisterAssetTypes();

}  // namespace Quorvale
