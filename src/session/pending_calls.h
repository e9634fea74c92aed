// Every call the session once reached through stand-ins now has its real header; this
// file stays only until the files that still include it drop the include.
#pragma once

#include "session/effects.h"
#include "session/session.h"
