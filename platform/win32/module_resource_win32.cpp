/*
 * Finds a module's resource by type, numeric id and language, and returns a copy of its bytes, or
 * nothing when a step fails.
 */
#include <windows.h>

#include "platform/module_resource.h"

namespace platform {

std::optional<std::vector<unsigned char>> ReadModuleResource(ModuleHandle module, const char* type,
                                                             int id, int language) {
    HMODULE handle = reinterpret_cast<HMODULE>(module);
    HRSRC info = FindResourceExA(handle, type, MAKEINTRESOURCEA(id), static_cast<WORD>(language));
    if (info == nullptr) {
        return std::nullopt;
    }
    HGLOBAL loaded = LoadResource(handle, info);
    const DWORD size = SizeofResource(handle, info);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return std::nullopt;
    }
    const unsigned char* first = static_cast<const unsigned char*>(bytes);
    // The locked memory belongs to the module; the copy stays valid after the module is unloaded.
    return std::vector<unsigned char>(first, first + size);
}

}  // namespace platform
