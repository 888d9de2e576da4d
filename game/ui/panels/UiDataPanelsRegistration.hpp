#pragma once
// Registering the panel records is split over several sources: describing all of them in one
// took over 8 GB to compile.

namespace Fennmoor::PanelRegistration {

void RegisterPart0();
void RegisterPart1();
void RegisterPart2();
void RegisterPart3();
void RegisterPart4();
void RegisterPart5();
void RegisterPart6();
void RegisterPart7();

}  // namespace Fennmoor::PanelRegistration
