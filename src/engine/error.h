// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The one error type for failed conversions and file operations. Its text is
// the exact report the user sees in the error box.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static Error invalidInteger(std::string_view text);
    static Error invalidDate(std::string_view text);
    static Error cannotOpen(std::string_view path);
    static Error cannotCreate(std::string_view path);
};

} // namespace engine
