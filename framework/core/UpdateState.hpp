#pragma once
// UpdateState lives with UpdateType.
#include "framework/core/UpdateType.hpp"
