// SPDX-License-Identifier: GPL-3.0-or-later
#include "error.h"

namespace engine {

// Builds ready-made reports for failed conversions and file operations, copying the given text
// into the message. The errors are returned, not thrown, so the caller throws them, as readInt
// does.
Error Error::invalidInteger(std::string_view text)
{
    return Error("'" + std::string(text) + "' is not a valid integer value");
}

Error Error::invalidDate(std::string_view text)
{
    return Error("'" + std::string(text) + "' is not a valid date and time");
}

Error Error::cannotOpen(std::string_view path)
{
    return Error("Cannot open file " + std::string(path));
}

Error Error::cannotCreate(std::string_view path)
{
    return Error("Cannot create file " + std::string(path));
}

} // namespace engine
