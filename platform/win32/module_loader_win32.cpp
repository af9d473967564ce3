/*
 * Loads a library, looks up its symbols and releases it; an address found is valid only while the
 * module stays loaded.
 */
#include <windows.h>

#include "platform/module_loader.h"

namespace platform {

ModuleHandle LoadModule(const std::string& path, std::string* error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr && error != nullptr) {
        *error = "LoadLibrary failed with error code " + std::to_string(GetLastError());
    }
    return reinterpret_cast<ModuleHandle>(module);
}

void* FindModuleSymbol(ModuleHandle module, const char* name) {
    FARPROC address = GetProcAddress(reinterpret_cast<HMODULE>(module), name);
    void* result = nullptr;
    static_assert(sizeof(result) == sizeof(address));
    // Copies the bits because standard C++ does not guarantee a cast from a function pointer to
    // void*.
    __builtin_memcpy(&result, &address, sizeof(result));
    return result;
}

void UnloadModule(ModuleHandle module) {
    if (module != nullptr) {
        FreeLibrary(reinterpret_cast<HMODULE>(module));
    }
}

}  // namespace platform
