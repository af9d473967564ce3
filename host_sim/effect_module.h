#pragma once
// The effect module a host talks to: loaded by path and found by its "EntryPointFunc" export, as
// a real host does, or wrapping an entry function of this process (for in-process tests).

#include <stdexcept>
#include <string>

#include "host_ae/ae_interface.h"
#include "platform/module_loader.h"

namespace host_sim {

class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EffectModule {
public:
    // Loads the module and looks up "EntryPointFunc". Throws ModuleLoadError, with the path and
    // the system's reason, when the module cannot be loaded or does not export the entry point.
    static EffectModule Load(const std::string& path);
    // Wraps an entry function directly; nothing is loaded or unloaded. A null entry throws
    // std::invalid_argument.
    static EffectModule FromEntry(PF_FilterProc entry);

    EffectModule(EffectModule&& other) noexcept;
    EffectModule& operator=(EffectModule&& other) noexcept;
    EffectModule(const EffectModule&) = delete;
    EffectModule& operator=(const EffectModule&) = delete;
    // Unloads a module loaded by path.
    ~EffectModule();

    PF_FilterProc Entry() const { return entry_; }

private:
    EffectModule(platform::ModuleHandle module, PF_FilterProc entry)
        : module_(module), entry_(entry) {}

    platform::ModuleHandle module_ = nullptr;
    PF_FilterProc entry_ = nullptr;
};

}  // namespace host_sim
