#pragma once
// UpdateState lives with UpdateType.
#include "framework/core/execution/UpdateType.hpp"
