#include "cli/render_command.h"

#include <cstdio>
#include <map>
#include <optional>

#include "cli/cli_error.h"
#include "cli/effect_parameter_names.h"
#include "cli/host_choice.h"
#include "cli/image_file.h"
#include "cli/output_file_check.h"
#include "cli/parameter_value_text.h"
#include "cli/picture_font.h"
#include "cli/progress_bar.h"
#include "cli/render_plan.h"
#include "cli/review_sheet.h"
#include "platform/terminal.h"

namespace chromasift_cli {

namespace {

std::string FrameLabel(const FramePaths& frame) {
    return frame.in_sequence ? "frame " + std::to_string(frame.frame) : "'" + frame.input + "'";
}

// Headers of every file before anything renders: a missing frame or a layer of another depth
// stops the run with nothing written.
struct ProbedFrame {
    ImageFileInfo input;
};

ProbedFrame Probe(const FramePaths& frame) {
    ProbedFrame probed;
    try {
        probed.input = ProbeImageFile(frame.input);
    } catch (const CliError& error) {
        if (frame.in_sequence) {
            throw CliError("frame " + std::to_string(frame.frame) +
                           " of the sequence: " + error.what());
        }
        throw;
    }
    for (const LayerFile& layer : frame.layers) {
        ImageFileInfo info;
        try {
            info = ProbeImageFile(layer.path);
        } catch (const CliError& error) {
            throw CliError("--" + layer.word + ": " + error.what());
        }
        if (info.depth != probed.input.depth) {
            throw CliError("--" + layer.word + " '" + layer.path + "' is a " +
                           DepthName(info.depth) + " image but the input '" + frame.input +
                           "' is " + DepthName(probed.input.depth) +
                           ": a layer must have the input's depth");
        }
    }
    return probed;
}

// The values with "show" set to one entry, for the review sheet's two renders.
host_sim::ParameterValues WithShow(const host_sim::ParameterValues& values, const char* entry) {
    const host_sim::ParameterStore& store = values.Store();
    const PF_ParamIndex show = store.Find(kShowParameter);
    const A_long number = show > 0 ? PopupEntryNumber(store, show, entry) : 0;
    if (number == 0) {
        throw CliError(std::string("--review needs the effect's \"") + kShowParameter +
                       "\" popup with \"" + kSelectedFootageEntry + "\" and \"" +
                       kSelectionOnlyEntry + "\"; this module has none");
    }
    host_sim::ParameterValues copy = values;
    copy.SetPopup(kShowParameter, number);
    return copy;
}

// The layer images of a frame by parameter name. cache holds the images of the previous frame
// by path: a layer that is one file for every frame is read once, a layer sequence frame by
// frame.
std::map<std::string, const host_sim::Image*> LayersOfFrame(
    const FramePaths& frame, host_sim::PixelFormat format,
    std::map<std::string, host_sim::Image>& cache) {
    std::map<std::string, host_sim::Image> kept;
    std::map<std::string, const host_sim::Image*> layers;
    for (const LayerFile& layer : frame.layers) {
        auto cached = cache.find(layer.path);
        if (cached != cache.end()) {
            kept.insert(cache.extract(cached));
        } else if (kept.count(layer.path) == 0) {
            kept.emplace(layer.path, ReadImageFile(layer.path, format));
        }
        layers[layer.name] = &kept.at(layer.path);
    }
    // Moving a map keeps its nodes in place: the pointers above stay valid.
    cache = std::move(kept);
    return layers;
}

}  // namespace

std::set<std::string> RenderCommand::ReservedWords() {
    return {"o",       "output", "frames", "depth", "review", "host",
            "threads", "module", "quiet",  "q",     "help",   "h"};
}

CLI::App* RenderCommand::Register(CLI::App& tool) {
    CLI::App* command =
        tool.add_subcommand("render", "render an image or a sequence of frames through the effect");
    command->add_option("INPUT", input_, "the input image; for a sequence a frame pattern")
        ->required();
    command->add_option("-o,--output", output_, "the output image (a frame pattern for a sequence)")
        ->required();
    command
        ->add_option("--frames", frames_,
                     "render the frames A to B of the frame patterns (#### or %04d) in INPUT, "
                     "OUTPUT, --review and layer files")
        ->type_name("A-B");
    AddDepthOption(*command, depth_, "working depth: 8, 16 or 32 (float); default the input's");
    command
        ->add_option("--review", review_,
                     "also write a contact sheet: input, selection, selected footage, "
                     "highlighted selection")
        ->type_name("FILE");
    AddRenderingHostOptions(*command, host_);
    parameters_ = AddEffectOptions(*command, context_, ReservedWords(), true);
    return command;
}

void RenderCommand::Run() {
    EffectSession& session = context_.RequireSession();
    session.SetThreads(ThreadCount(host_));

    host_sim::ParameterValues values = session.DefaultValues();
    parameters_->Apply(values);

    RenderPaths paths{input_, output_, review_, frames_, parameters_->LayerFiles()};
    const std::vector<FramePaths> frames = PlanFrames(paths);

    std::vector<ProbedFrame> probed;
    for (const FramePaths& frame : frames) {
        probed.push_back(Probe(frame));
    }
    const host_sim::ChannelDepth depth =
        depth_.empty() ? probed.front().input.depth : *ParseDepth(depth_);
    RequireHostDepth(session.Dialect(), depth);
    for (const FramePaths& frame : frames) {
        CheckOutputFile(frame.output, depth, "-o");
        if (!frame.review.empty()) {
            CheckOutputFile(frame.review, host_sim::ChannelDepth::k8Bit, "--review");
        }
    }
    std::optional<host_sim::ParameterValues> selection_values;
    std::optional<host_sim::ParameterValues> footage_values;
    if (!review_.empty()) {
        selection_values = WithShow(values, kSelectionOnlyEntry);
        footage_values = WithShow(values, kSelectedFootageEntry);
        CheckPictureFonts();
    }

    const host_sim::PixelFormat format = session.WorldFormat(depth);
    const bool sequence = frames.front().in_sequence;
    ProgressBar progress(stderr, long(frames.size()),
                         sequence && !host_.quiet && platform::StandardErrorIsTerminal());
    std::map<std::string, host_sim::Image> layer_cache;
    long done = 0;
    for (const FramePaths& frame : frames) {
        const std::string label = FrameLabel(frame);
        const host_sim::Image input = ReadImageFile(frame.input, format);
        const auto layers = LayersOfFrame(frame, format, layer_cache);

        std::vector<std::string> leftovers;
        host_sim::Image output(format, input.Width(), input.Height());
        leftovers.push_back(session.Render(input, output, layers, values, label));
        WriteImageFile(output, frame.output);

        if (!frame.review.empty()) {
            host_sim::Image selection(format, input.Width(), input.Height());
            host_sim::Image footage(format, input.Width(), input.Height());
            leftovers.push_back(session.Render(input, selection, layers, *selection_values, label));
            leftovers.push_back(session.Render(input, footage, layers, *footage_values, label));
            WritePicture(BuildReviewSheet(input, selection, footage, values), frame.review);
        }
        for (const std::string& leftover : leftovers) {
            if (!leftover.empty() && !host_.quiet) {
                progress.Finish();
                std::fprintf(stderr, "chromasift: warning: %s: the effect left behind: %s\n",
                             label.c_str(), leftover.c_str());
            }
        }
        progress.Update(++done);
    }
    progress.Finish();
    if (!host_.quiet) {
        std::fprintf(stderr, "chromasift: rendered %ld frame%s (%s, %s host) into %s\n", done,
                     done == 1 ? "" : "s", host_sim::PixelFormatName(format),
                     HostDialectName(session.Dialect()),
                     sequence ? output_.c_str() : frames.front().output.c_str());
    }
}

}  // namespace chromasift_cli
