// The surfaces read the environment through platform/environment.h.
#pragma once

#include "platform/environment.h"  // IWYU pragma: export
