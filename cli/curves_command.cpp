/*
 * Measures how strongly the effect selects each value of a channel by rendering one-pixel-high
 * colour strips through it. Run starts from the module's defaults, applies the user's options and
 * switches the kShowParameter popup to its selection-only entry. It then renders one strip per
 * channel, with OpenChannel taking the other two out of play, and collects colours and weights in
 * a CurvePanel. DrawCurves turns the three panels into the picture. Register has to come before
 * Run, because it creates the parameter options that Run applies.
 */
#include "cli/curves_command.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "cli/cli_error.h"
#include "cli/curves_picture.h"
#include "cli/effect_parameter_names.h"
#include "cli/host_choice.h"
#include "cli/output_file_check.h"
#include "cli/parameter_value_text.h"
#include "cli/picture_font.h"

namespace chromasift_cli {

namespace {

// NaN fails the first comparison and so becomes 0.
double Clamp01(double v) {
    return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
}

// The colour of column x of a channel's scale: pure hues (saturation 1, lightness 1/2) round
// the circle; saturation from grey to red at lightness 1/2; lightness from black to white.
std::array<double, 3> ScaleColour(int channel, int x, int width) {
    // Dividing by the width stops the strip one step short of a full turn, so red is not measured
    // twice. Column 180 of 720 gives h6 = 1.5, hence red 0.5, green 1, blue 0.
    if (channel == kHueChannel) {
        const double h6 = 6.0 * double(x) / double(width);
        return {Clamp01(std::fabs(h6 - 3.0) - 1.0), Clamp01(2.0 - std::fabs(h6 - 2.0)),
                Clamp01(2.0 - std::fabs(h6 - 4.0))};
    }
    // Here both ends of the scale are measured: the last column gives t = 1. The width must be at
    // least 2, which the limit on --width ensures.
    const double t = double(x) / double(width - 1);
    if (channel == kSaturationChannel) {
        return {0.5 + 0.5 * t, 0.5 - 0.5 * t, 0.5 - 0.5 * t};
    }
    return {t, t, t};
}

// Opens a channel to its full range without a curve: every value passes with weight 1.
void OpenChannel(host_sim::ParameterValues& values, const ChannelParameterNames& channel) {
    values.SetFloat(channel.start, 0.0);
    values.SetFloat(channel.end, 255.0);
    values.SetFloat(channel.soften, 0.0);
    values.SetAngleDegrees(channel.offset, 0.0);
}

}  // namespace

// Option names, without dashes, that AddEffectOptions is told are taken; an option added in
// Register belongs here too.
std::set<std::string> CurvesCommand::ReservedWords() {
    return {"o",      "output", "width", "depth", "host", "threads",
            "module", "quiet",  "q",     "help",  "h"};
}

CLI::App* CurvesCommand::Register(CLI::App& tool) {
    CLI::App* command = tool.add_subcommand(
        "curves", "draw the weight of hue, saturation and lightness across their full scale");
    command->add_option("-o,--output", output_, "the picture to write (PNG or TIFF)")->required();
    command->add_option("--width", width_, "columns measured per channel (the plots' width)")
        ->capture_default_str()
        ->check(CLI::Range(16, 8192));
    AddDepthOption(*command, depth_, "depth the strips are rendered at: 8, 16 or 32 (float)");
    AddRenderingHostOptions(*command, host_);
    parameters_ = AddEffectOptions(*command, context_, ReservedWords(), false);
    return command;
}

void CurvesCommand::Run() {
    EffectSession& session = context_.RequireSession();
    session.SetThreads(ThreadCount(host_));
    host_sim::ParameterValues values = session.DefaultValues();
    parameters_->Apply(values);
    // Path and fonts are checked ahead of the rendering, so trouble with either shows before the
    // slow part.
    CheckOutputFile(output_, host_sim::ChannelDepth::k8Bit, "-o");
    CheckPictureFonts();

    const host_sim::ParameterStore& store = session.Parameters();
    const PF_ParamIndex show = store.Find(kShowParameter);
    // A missing parameter and a missing entry both end as 0 and meet the same error below.
    const A_long selection_only = show > 0 ? PopupEntryNumber(store, show, kSelectionOnlyEntry) : 0;
    if (selection_only == 0) {
        throw CliError(std::string("curves: the effect module registers no \"") + kShowParameter +
                       "\" popup with \"" + kSelectionOnlyEntry + "\"");
    }
    // Set after the user's options, so it overrides their choice for this popup: the strips must
    // come back as weights.
    values.SetPopup(kShowParameter, selection_only);

    RequireHostDepth(session.Dialect(), *ParseDepth(depth_));
    const host_sim::PixelFormat format = session.WorldFormat(*ParseDepth(depth_));
    std::array<CurvePanel, 3> panels;
    for (int channel = 0; channel < 3; ++channel) {
        // A fresh copy for each channel: opening the others must not carry over to the next strip,
        // nor into the values that DrawCurves describes.
        host_sim::ParameterValues strip_values = values;
        try {
            for (int other = 0; other < 3; ++other) {
                if (other != channel) {
                    OpenChannel(strip_values, kChannelParameters[std::size_t(other)]);
                }
            }
        } catch (const std::invalid_argument& error) {
            throw CliError(std::string("curves: the effect module does not register the channel "
                                       "controls this command needs: ") +
                           error.what());
        }

        host_sim::Image strip(format, width_, 1);
        const double white = WhiteOf(strip);
        CurvePanel& panel = panels[std::size_t(channel)];
        for (int x = 0; x < width_; ++x) {
            const std::array<double, 3> c = ScaleColour(channel, x, width_);
            panel.colours.push_back(c);
            // The panel keeps the colour as 0 to 1, while the strip needs it scaled to the depth's
            // white; the fourth component is set to full.
            strip.SetPixel(x, 0, {c[0] * white, c[1] * white, c[2] * white, white});
        }
        host_sim::Image weights(format, width_, 1);
        const std::string what =
            std::string("the ") + kChannelParameters[std::size_t(channel)].label + " strip";
        const std::string leftover = session.Render(strip, weights, {}, strip_values, what);
        if (!leftover.empty() && !host_.quiet) {
            std::fprintf(stderr, "chromasift: warning: %s: the effect left behind: %s\n",
                         what.c_str(), leftover.c_str());
        }
        for (int x = 0; x < width_; ++x) {
            // One component is enough for the weight. Entries follow the column order of the
            // colours, so both vectors end up with width_ entries.
            panel.weights.push_back(NormalizedPixel(weights, x, 0).r);
        }
    }
    WritePicture(DrawCurves(panels, values, format), output_);
    if (!host_.quiet) {
        std::fprintf(stderr, "chromasift: drew the curves (%s) into %s\n",
                     host_sim::PixelFormatName(format), output_.c_str());
    }
}

}  // namespace chromasift_cli
