#pragma once
// The game commands whose fields the rules read: the command set itself.
#include "game/session/commands/GameCommands.hpp"
