// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property stops the run with a message; libFuzzer then saves the
// input that broke it.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

#include <cstring>
#include <string>

// An error's text against the expected one. what() is a C string, so a NUL
// inside the text ends the comparison on both sides alike.
inline bool sameMessage(const char* what, const std::string& expected)
{
    return std::strcmp(what, expected.c_str()) == 0;
}
