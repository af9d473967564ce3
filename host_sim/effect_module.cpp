/*
 * Obtains the effect's entry function, from a loaded module or from a function passed in, and
 * keeps the module loaded for as long as the owning object lives. Both factories end in the
 * private constructor, and a null module_ means there is no module to give back. Moves hand the
 * handle over, so one object at a time owns it.
 */
#include "host_sim/effect_module.h"

#include <cstring>

namespace host_sim {

EffectModule EffectModule::Load(const std::string& path) {
    std::string reason;
    platform::ModuleHandle module = platform::LoadModule(path, &reason);
    if (module == nullptr) {
        throw ModuleLoadError("cannot load module '" + path + "': " + reason);
    }
    void* symbol = platform::FindModuleSymbol(module, "EntryPointFunc");
    if (symbol == nullptr) {
        // No EffectModule exists yet whose destructor could unload the module, so it must happen
        // before the throw.
        platform::UnloadModule(module);
        throw ModuleLoadError("module '" + path + "' does not export EntryPointFunc");
    }
    // An exported address turned into a function pointer without a cast between object and
    // function pointers.
    PF_FilterProc entry = nullptr;
    static_assert(sizeof entry == sizeof symbol);
    std::memcpy(&entry, &symbol, sizeof entry);
    return EffectModule(module, entry);
}

EffectModule EffectModule::FromEntry(PF_FilterProc entry) {
    if (entry == nullptr) {
        throw std::invalid_argument("null entry function");
    }
    return EffectModule(nullptr, entry);
}

EffectModule::EffectModule(EffectModule&& other) noexcept
    : module_(other.module_), entry_(other.entry_) {
    // Otherwise the destructor of other would unload the module this object now uses.
    other.module_ = nullptr;
    other.entry_ = nullptr;
}

EffectModule& EffectModule::operator=(EffectModule&& other) noexcept {
    // Self-assignment would unload the module and then keep its stale handle.
    if (this != &other) {
        platform::UnloadModule(module_);
        module_ = other.module_;
        entry_ = other.entry_;
        other.module_ = nullptr;
        other.entry_ = nullptr;
    }
    return *this;
}

EffectModule::~EffectModule() {
    platform::UnloadModule(module_);
}

}  // namespace host_sim
