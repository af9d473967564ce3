#pragma once
// Loading a shared module (DLL or shared object) by path and finding a symbol in it.

#include <string>

namespace platform {

struct ModuleObject;
using ModuleHandle = ModuleObject*;

// Null on failure, with the system's reason in *error (when error is not null).
ModuleHandle LoadModule(const std::string& path, std::string* error);
// Address of the exported symbol, or null.
void* FindModuleSymbol(ModuleHandle module, const char* name);
void UnloadModule(ModuleHandle module);

}  // namespace platform
