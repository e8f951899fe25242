// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/error.h"

#include <string>

// Runs `f` and returns the message of the engine::Error it throws, or
// "(no error)" when it throws none.
template <typename F> std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "(no error)";
}
