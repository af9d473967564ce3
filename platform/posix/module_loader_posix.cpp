/*
 * Wraps the dynamic loader's calls for opening a module, finding a symbol and closing.
 */
#include <dlfcn.h>

#include "platform/module_loader.h"

namespace platform {

ModuleHandle LoadModule(const std::string& path, std::string* error) {
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from serving modules loaded later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr && error != nullptr) {
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "dlopen failed";
    }
    return static_cast<ModuleHandle>(module);
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
    return module != nullptr ? dlsym(module, name) : nullptr;
}

void UnloadModule(ModuleHandle module) {
    if (module != nullptr) {
        dlclose(module);
    }
}

}  // namespace platform
