/*
 * Declares the options of the render subcommand and turns them into one prepared run. Register
 * binds the options to members and must come before Run, which reads them and uses the parameters_
 * it stores. Run settles the parameter values, then the standard streams, the kind of input, the
 * plan, the depth and the output checks, and only then builds the frame source and the renderer
 * and hands both to RunRender. Mistakes in the arguments are thus reported before any frame is
 * rendered.
 */
#include "cli/render_command.h"

#include <algorithm>
#include <optional>

#include "cli/cli_error.h"
#include "cli/effect_parameter_names.h"
#include "cli/frame_renderer.h"
#include "cli/frame_source.h"
#include "cli/host_choice.h"
#include "cli/movie_file.h"
#include "cli/option_words.h"
#include "cli/parameter_value_text.h"
#include "cli/picture_font.h"
#include "cli/raw_pixel_format.h"
#include "cli/render_plan.h"
#include "cli/render_preflight.h"
#include "cli/render_run.h"
#include "platform/interrupt_signals.h"
#include "platform/standard_streams.h"

namespace chromasift_cli {

namespace {

constexpr const char* kDefaultRawFormat = "rgba";

// The values with "show" set to one entry (the review sheet's renders, the matte).
host_sim::ParameterValues WithShow(const host_sim::ParameterValues& values, const char* entry,
                                   const std::string& why) {
    const host_sim::ParameterStore& store = values.Store();
    // An index of 0 or less counts as no such parameter. A missing popup and a missing entry both
    // leave `number` at 0 and end in the same message.
    const PF_ParamIndex show = store.Find(kShowParameter);
    const A_long number = show > 0 ? PopupEntryNumber(store, show, entry) : 0;
    if (number == 0) {
        throw CliError(why + " needs the effect's \"" + kShowParameter + "\" popup with \"" +
                       kSelectedFootageEntry + "\" and \"" + kSelectionOnlyEntry +
                       "\"; this module has none");
    }
    // The caller's values stay as they are, so --review can derive two variants from the same set.
    host_sim::ParameterValues copy = values;
    copy.SetPopup(kShowParameter, number);
    return copy;
}

// False when the module has no such popup. Comparing entry numbers makes every accepted spelling
// of the entry count as the same choice.
bool ShowsEntry(const host_sim::ParameterValues& values, const char* entry) {
    const host_sim::ParameterStore& store = values.Store();
    const PF_ParamIndex show = store.Find(kShowParameter);
    return show > 0 && values.Current(show).u.pd.value == PopupEntryNumber(store, show, entry);
}

}  // namespace

// Option names, without dashes, handed to AddEffectOptions as already taken. An option added in
// Register belongs in this list as well.
std::set<std::string> RenderCommand::ReservedWords() {
    return {"o",    "output",  "frames",  "depth",           "review",
            "host", "threads", "module",  "quiet",           "q",
            "help", "h",       "n",       "no-clobber",      "matte",
            "size", "pix-fmt", "version", "png-compression", "frames-in-flight"};
}

// CLI11 writes the parsed values into the members bound here, so this object must outlive the
// parsing. Ranges given with check() are enforced while parsing; rules that involve several
// options are left to Run.
CLI::App* RenderCommand::Register(CLI::App& tool) {
    CLI::App* command = tool.add_subcommand(
        "render",
        "render an image, a sequence of frames, a movie or raw frames from a pipe "
        "through the effect");
    command
        ->add_option("INPUT", input_,
                     "the input: an image, a frame pattern (#, ####, @@@ or %04d), a movie "
                     "(every frame), or - for raw frames on standard input (--size, --pix-fmt)")
        ->required();
    command
        ->add_option("-o,--output", output_,
                     "the output: an image, a frame pattern for several frames, or - for raw "
                     "frames on standard output (rgba, rgba64le or gbrapf32le by the working "
                     "depth; gray, gray16le or grayf32le with --matte)")
        ->required();
    command
        ->add_option("--frames", frames_,
                     "the frames to render, as oiiotool takes them: 1-48, 1-48x2 (every second), "
                     "1,5,10-20; default every frame on disk (or of the movie)")
        ->type_name("LIST");
    AddDepthOption(*command, depth_, "working depth: 8, 16 or 32 (float); default the input's");
    command
        ->add_option("--review", review_,
                     "also write a contact sheet: input, selection, selected footage, "
                     "highlighted selection")
        ->type_name("FILE");
    command->add_flag("--matte", matte_,
                      "write the selection as a one-channel matte (the \"selection only\" "
                      "render's grey), not RGBA");
    command->add_flag("-n,--no-clobber", no_clobber_,
                      "skip files that exist (a frame whose files all exist is not rendered); "
                      "default: overwrite");
    command
        ->add_option("--png-compression", png_compression_,
                     "zlib level of PNG outputs, 0 (fastest) to 9 (smallest); rows unfiltered")
        ->capture_default_str()
        ->check(CLI::Range(0, 9));
    // The range starts at 1, which lets Run treat a value that is not positive as "not given".
    command
        ->add_option("--frames-in-flight", frames_in_flight_,
                     "frames read, rendered and written at once (default: one per core, fewer "
                     "for frames too large to keep so many)")
        ->check(CLI::Range(1, 256));
    command->add_option("--size", size_, "INPUT -: the size of the raw frames on standard input")
        ->type_name("WxH");
    command
        ->add_option("--pix-fmt", pixel_format_,
                     "INPUT -: the raw frames' pixel format, as FFmpeg names it: " +
                         RawInputFormatNames() + " (default " + kDefaultRawFormat + ")")
        ->type_name("FORMAT");
    AddRenderingHostOptions(*command, host_);
    parameters_ = AddEffectOptions(*command, context_, ReservedWords(), true);
    return command;
}

void RenderCommand::Run() {
    // A signal now stops the run at a tidy point instead of killing it mid-write.
    platform::CatchInterruptSignals();
    EffectSession& session = context_.RequireSession();

    host_sim::ParameterValues values = session.DefaultValues();
    parameters_->Apply(values);
    // An explicit --show is accepted with --matte only if it already selects the selection-only
    // entry. Without --show the popup is switched here, so the render yields the grey the matte is
    // taken from.
    if (matte_) {
        if (parameters_->Given(kShowParameter) && !ShowsEntry(values, kSelectionOnlyEntry)) {
            throw UsageError("--matte writes the selection: it does not go with --show " +
                             OptionWord(kSelectedFootageEntry));
        }
        values = WithShow(values, kSelectionOnlyEntry, "--matte");
    }

    // Standard streams.
    const bool from_pipe = input_ == kStandardStream;
    const bool to_pipe = output_ == kStandardStream;
    // The review sheet needs a file name of its own, even when the frames do not go to standard
    // output.
    if (review_ == kStandardStream) {
        throw UsageError(
            "--review writes image files: standard output takes the rendered "
            "frames only (-o -)");
    }
    // Refused before anything is rendered, since binary frames would garble the terminal.
    if (to_pipe && platform::StandardOutputIsTerminal()) {
        throw UsageError(
            "-o -: standard output is a terminal; raw frames belong in a pipe (| "
            "ffmpeg -f rawvideo ...) or give an output file");
    }
    // Refused rather than ignored, so nobody believes these options changed how a file is read.
    if (!from_pipe && (!size_.empty() || !pixel_format_.empty())) {
        throw UsageError("--size and --pix-fmt describe raw frames on standard input (INPUT -)");
    }
    std::optional<RawPixelFormat> raw_input;
    RawFrameSize raw_size;
    if (from_pipe) {
        if (size_.empty()) {
            throw UsageError(
                "INPUT -: give the size of the raw frames with --size WxH (and "
                "their format with --pix-fmt " +
                RawInputFormatNames() + ")");
        }
        raw_size = ParseFrameSize(size_);
        // Only an omitted --pix-fmt falls back to the default; an unknown name leaves raw_input
        // empty and is reported with the accepted names.
        raw_input = ParseRawInputFormat(pixel_format_.empty() ? kDefaultRawFormat : pixel_format_);
        if (!raw_input) {
            throw UsageError("--pix-fmt: '" + pixel_format_ + "' is not one of " +
                             RawInputFormatNames());
        }
        // Tested last, so a missing size or a wrong format is reported first. Reading from a
        // terminal would wait for typed bytes.
        if (platform::StandardInputIsTerminal()) {
            throw UsageError(
                "INPUT -: standard input is a terminal; pipe raw frames in "
                "(ffmpeg ... -f rawvideo -pix_fmt rgba - | chromasift render - ...)");
        }
    }

    // What the input is, frame by frame.
    InputKind kind = InputKindOfName(input_);
    ImageFileInfo first_file;
    std::unique_ptr<MovieFile> movie;
    if (kind == InputKind::kImage) {
        first_file = ProbeImageFile(input_);
        if (first_file.movie) {
            movie = std::make_unique<MovieFile>(input_);
            kind = InputKind::kMovie;
        }
    }
    const RenderPlan plan =
        PlanRender(RenderPaths{input_, output_, review_, frames_, parameters_->LayerFiles()}, kind,
                   movie ? movie->FrameCount() : 0);

    // Depth and size come from the options for a pipe, which has no header to read them from, and
    // from the files otherwise.
    InputFacts input;
    if (from_pipe) {
        input = {RawDepth(*raw_input), raw_size.width, raw_size.height};
    } else {
        input = ProbeKnownInputs(plan, first_file);
    }
    const host_sim::ChannelDepth depth = depth_.empty() ? input.depth : *ParseDepth(depth_);
    // Piped frames are stored at the depth of their own format, so --depth may only repeat it:
    // rgba frames with --depth 16 are refused, and rgba64le is the way to ask for 16 bits.
    if (from_pipe && depth != input.depth) {
        throw UsageError(std::string("--depth: standard input brings ") +
                         RawPixelFormatName(*raw_input) + " (" + DepthName(input.depth) +
                         ") frames; ask for the pixel format of the depth you want (--pix-fmt " +
                         RawInputFormatNames() + ")");
    }
    RequireHostDepth(session.Dialect(), depth);
    // When the frames are not known in advance, this check cannot run for them here;
    // check_per_frame below asks for it frame by frame instead.
    if (plan.FramesKnown()) {
        CheckKnownOutputs(plan, depth);
    }
    // Needs `movie` still in place, so it must come before the pointer is moved into the frame
    // source. The result is kept because a run with unknown frames carries it along.
    OutputOverlapCheck overlap = CheckOverlaps(plan, movie ? input_ : std::string());
    // A signal caught during the checks ends the command here, before the source and renderer are
    // built.
    StopIfInterrupted();

    FrameRenderSettings settings;
    settings.format = session.WorldFormat(depth);
    settings.values = values;
    // The sheet needs two more renders of each frame, with the same values except for the popup.
    // The fonts are checked now so that a missing one stops the command before any output is
    // written.
    if (!review_.empty()) {
        settings.selection_values = WithShow(values, kSelectionOnlyEntry, "--review");
        settings.footage_values = WithShow(values, kSelectedFootageEntry, "--review");
        CheckPictureFonts();
    }
    settings.write.png_compression = png_compression_;
    settings.write.matte = matte_;
    // Stays empty unless frames go to standard output; the destination text below relies on it
    // being set in that case.
    if (to_pipe) {
        settings.raw_output = RawOutputFormat(depth, matte_);
    }
    settings.no_clobber = no_clobber_;
    settings.check_per_frame = !plan.FramesKnown();
    settings.input_depth = input.depth;

    // The pipe is tested first, and raw_input is certain to hold a value there. `movie` is null
    // after the move and must not be used below.
    std::unique_ptr<FrameSource> source = from_pipe ? PipeFrames(*raw_input, raw_size)
                                          : movie   ? MovieFrames(plan, std::move(movie))
                                                    : ImageFileFrames(plan);
    // Built once `settings` is complete; a setting filled in later might not reach the renderer.
    FrameRenderer renderer(session, settings, ConstantLayers(plan, settings.format));

    // A number given by the user wins. Otherwise it is worked out from the input, the depth, the
    // number of layer files and whether a review sheet is wanted, as these decide what a frame
    // costs.
    std::size_t in_flight =
        frames_in_flight_ > 0
            ? std::size_t(frames_in_flight_)
            : DefaultFramesInFlight(input, depth, parameters_->LayerFiles().size(),
                                    !review_.empty());
    // No more frames in flight than there are frames: 3 frames with 8 allowed gives 3. This comes
    // before SetThreads, whose thread count depends on the final number.
    if (plan.FramesKnown()) {
        in_flight = std::min(in_flight, plan.FrameCount());
    }
    session.SetThreads(ThreadCount(host_, in_flight));
    RenderRun run{plan, *source, renderer, settings};
    run.frames_in_flight = in_flight;
    // Moved only for a run that finds its frames as it goes; with known frames the check above has
    // already covered them.
    if (!plan.FramesKnown()) {
        run.overlap = std::move(overlap);
    }
    run.quiet = host_.quiet;
    run.description = std::string(host_sim::PixelFormatName(settings.format)) + ", " +
                      HostDialectName(session.Dialect()) + " host";
    // Names the place in the closing words of the run: format and size for a pipe, the planned
    // file for a single image, and the output as typed for several frames.
    run.destination = to_pipe ? std::string("standard output as ") +
                                    RawPixelFormatName(*settings.raw_output) + " " +
                                    std::to_string(input.width) + "x" + std::to_string(input.height)
                      : plan.Kind() == InputKind::kImage ? plan.Frame(0).output
                                                         : output_;
    RunRender(run);
}

}  // namespace chromasift_cli
