/*
 * Wraps one simulated host around one effect module and turns the host's result codes into
 * CliError. The constructor loads the module and sets it up before anything else can be called, so
 * the other methods can rely on a host that is ready. Rendering and the about text both go through
 * that same host.
 */
#include "cli/effect_session.h"

#include "cli/cli_error.h"
#include "cli/host_choice.h"

namespace chromasift_cli {

namespace {

// Runs in the constructor's initialiser list, so a module that does not load ends construction
// before SetUp is called. Only ModuleLoadError is translated; other exceptions pass through
// unchanged.
host_sim::SimulatedHost LoadHost(const std::string& module_path, host_sim::HostDialect dialect) {
    host_sim::HostConfig config;
    config.dialect = dialect;
    try {
        return host_sim::SimulatedHost(host_sim::EffectModule::Load(module_path), config);
    } catch (const host_sim::ModuleLoadError& error) {
        throw CliError("cannot load the effect module '" + module_path + "': " + error.what() +
                       " (give its path with --module)");
    }
}

}  // namespace

EffectSession::EffectSession(const std::string& module_path, host_sim::HostDialect dialect)
    : module_path_(module_path), dialect_(dialect), host_(LoadHost(module_path, dialect)) {
    const host_sim::CallResult setup = host_.SetUp();
    if (setup.result != PF_Err_NONE) {
        throw CliError("the effect module '" + module_path_ + "' failed to set up as a " +
                       HostDialectName(dialect) + " host: error " + std::to_string(setup.result));
    }
}

host_sim::PixelFormat EffectSession::WorldFormat(host_sim::ChannelDepth depth) const {
    return HostPixelFormat(dialect_, depth);
}

void EffectSession::SetThreads(A_long threads) {
    // Changes the live host's configuration, not only that of the next render.
    host_.Config().host_threads = threads;
}

std::string EffectSession::AboutText() {
    const host_sim::CallResult about = host_.About();
    if (about.result != PF_Err_NONE) {
        throw CliError("the effect module '" + module_path_ + "' failed to answer about: error " +
                       std::to_string(about.result));
    }
    std::string text = about.return_msg;
    // Each carriage return is replaced in place by one line feed.
    for (char& c : text) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return text;
}

std::string EffectSession::Render(const host_sim::Image& input, host_sim::Image& output,
                                  const std::map<std::string, const host_sim::Image*>& layers,
                                  const host_sim::ParameterValues& values,
                                  const std::string& what) {
    host_sim::FrameRequest request;
    // The request holds addresses of the caller's images and values, which must stay alive until
    // RenderFrame returns.
    request.input = &input;
    request.output = &output;
    request.layers = layers;
    request.values = &values;
    const host_sim::FrameResult frame = host_.RenderFrame(request);
    if (frame.result != PF_Err_NONE) {
        throw CliError("the effect failed to render " + what + ": error " +
                       std::to_string(frame.result));
    }
    // A leftover is reported as text, not thrown, because the frame itself did render; the caller
    // decides what to do with it.
    return frame.account.IsClean() ? std::string() : frame.account.Describe();
}

}  // namespace chromasift_cli
