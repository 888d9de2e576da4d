#pragma once
// The data module's types that outside data names: data sets, sheet kinds and row bases,
// registered by name in layer order (see docs/ARCHITECTURE.md, "Registering types").
namespace Quorvale {

void RegisterDataTypes();

}  // namespace Quorvale
