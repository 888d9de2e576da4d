#pragma once
// The loopback HTTPS server moved to tests/support so the engine's transport tests use it too.
#include "tests/support/loopback_https.hpp"
