// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The folder of the running executable, symbolic links resolved, so that an
// executable reached through a link still finds its library.
std::string executableFolder()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    const std::string exe(path, static_cast<std::size_t>(length));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

} // namespace

int runInWindowLibrary(const char* entry, int argc, char* argv[])
{
    const std::string folder = executableFolder();
    // Installed: bin/../lib/jiepaixing/window/; built: beside the executable.
    const std::string candidates[] = {
        folder + "/../" JPX_WINDOW_LIBRARY_DIR "/" JPX_WINDOW_LIBRARY,
        folder + "/" JPX_WINDOW_LIBRARY,
    };
    std::string errors;
    for (const std::string& candidate : candidates) {
        if (access(candidate.c_str(), F_OK) != 0) {
            continue;
        }
        void* library = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) {
            errors += dlerror();
            errors += '\n';
            continue;
        }
        const auto run = reinterpret_cast<LibraryEntry>(dlsym(library, entry));
        if (run == nullptr) {
            errors += dlerror();
            errors += '\n';
            continue;
        }
        // The library stays loaded until the process ends: Qt's objects
        // made in it may be torn down at exit.
        return run(argc, argv);
    }
    std::fprintf(stderr, "无法加载窗口部分 / cannot load the window part: %s\n%s",
                 JPX_WINDOW_LIBRARY, errors.empty() ? "" : errors.c_str());
    return 1;
}
