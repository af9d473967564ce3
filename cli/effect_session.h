#pragma once
// The loaded effect and the simulated host that drives it, set up as the chosen host sets an
// effect up (global setup, parameter setup, sequence setup), ready to render frames.

#include <map>
#include <string>

#include "host_sim/simulated_host.h"

namespace chromasift_cli {

class EffectSession {
public:
    // Throws CliError naming the module when it does not load or its setup fails.
    EffectSession(const std::string& module_path, host_sim::HostDialect dialect);

    host_sim::HostDialect Dialect() const { return dialect_; }
    const std::string& ModulePath() const { return module_path_; }
    const host_sim::ParameterStore& Parameters() const { return host_.Parameters(); }
    // Every registered parameter at its default.
    host_sim::ParameterValues DefaultValues() const { return host_.Values(); }
    // The format of this host's worlds at a depth.
    host_sim::PixelFormat WorldFormat(host_sim::ChannelDepth depth) const;

    // The threads the host reports through iterate_generic.
    void SetThreads(A_long threads);

    // The module's about text, line breaks as "\n".
    std::string AboutText();

    // Renders one frame into output (its size is the region rendered). layers: images of layer
    // parameters by registered name. Throws CliError naming `what` when the effect reports an
    // error. Returns what the effect left behind with the host, empty when nothing.
    std::string Render(const host_sim::Image& input, host_sim::Image& output,
                       const std::map<std::string, const host_sim::Image*>& layers,
                       const host_sim::ParameterValues& values, const std::string& what);

private:
    std::string module_path_;
    host_sim::HostDialect dialect_;
    host_sim::SimulatedHost host_;
};

}  // namespace chromasift_cli
