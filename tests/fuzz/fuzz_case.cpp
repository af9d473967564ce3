/*
 * Turns the fuzzer's flat bytes into a FuzzCase, builds that case's images and words it as one
 * line of text. DecodeFuzzCase owns a single FuzzBytes cursor that the Decode helpers advance, so
 * the order of their calls is the input format: moving, adding or dropping a read changes the
 * meaning of the bytes after it. Some steps also need earlier results, since the output is derived
 * from the input's plan and the output request from the output's. Whatever is left becomes pixel
 * bytes, which MakeFuzzImages later plays through one PixelSource into the input and then the
 * layer.
 */
#include "fuzz_case.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "fuzz_bytes.h"

namespace fuzz {

namespace {

using host_sim::ChannelDepth;
using host_sim::HostDialect;
using host_sim::PixelFormat;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The three bands give 0 to 23, the even sizes 24 to 134, and 64 to 319. Byte 191 gives 23, byte
// 200 gives 40, and byte 250 followed by 10 gives 74. Only the last band reads a second byte.
// Exhausted input reads as 0 and so gives an empty extent.
A_long DecodeSize(FuzzBytes& bytes) {
    const int b = bytes.Byte();
    if (b < 192) {
        return b % 24;
    }
    if (b < 248) {
        return 24 + 2 * (b - 192);
    }
    return 64 + bytes.Byte();
}

// The remainder keeps the sign of the byte, so -37 becomes -17, while 100 still falls in the small
// band and becomes 0. The far band starts at 101, which becomes 101000, and reaches down to
// -128000.
A_long DecodeOrigin(FuzzBytes& bytes) {
    const int v = static_cast<std::int8_t>(bytes.Byte());
    return (v > 100 || v < -100) ? v * 1000 : v % 20;
}

// The format must be set in the plan before this call, because the padding is counted in whole
// channels of its depth. Byte 6 gives two channels of padding and bottom-up rows.
void DecodeLayout(FuzzBytes& bytes, ImagePlan& plan) {
    const int b = bytes.Byte();
    plan.layout.row_padding_bytes = (b % 4) * host_sim::BytesPerChannel(plan.format.depth);
    plan.layout.bottom_up = (b & 4) != 0;
}

ImagePlan DecodePlan(FuzzBytes& bytes, PixelFormat format) {
    ImagePlan plan;
    plan.format = format;
    // Separate statements fix the order in which the bytes are read: width, height, origin x,
    // origin y, then the layout byte.
    plan.layout.width = DecodeSize(bytes);
    plan.layout.height = DecodeSize(bytes);
    plan.layout.origin_x = DecodeOrigin(bytes);
    plan.layout.origin_y = DecodeOrigin(bytes);
    DecodeLayout(bytes, plan);
    return plan;
}

// The input's plan serves as a base here even when the case ends up without an input. Three of the
// modes assign the layout as a whole, so the padding and row direction are decoded after the
// switch; decoded earlier, they would be overwritten.
ImagePlan DecodeOutput(FuzzBytes& bytes, PixelFormat format, const ImagePlan& input) {
    ImagePlan plan;
    plan.format = format;
    const host_sim::ImageLayout& in = input.layout;
    switch (bytes.Byte() % 4) {
        case 0:
            plan.layout = {in.width, in.height, in.origin_x, in.origin_y};
            break;
        case 1: {
            // A region within the input (or as much of one as an empty input allows).
            const A_long left = in.width > 0 ? bytes.Byte() % in.width : 0;
            // The test for a positive extent keeps the remainder from dividing by zero. An empty
            // side consumes no byte, so what follows in the input then starts earlier.
            const A_long top = in.height > 0 ? bytes.Byte() % in.height : 0;
            // The size is at least 1 and ends within the input: with an input width of 10 and a
            // left of 3, the byte is taken modulo 7 and the width is 1 to 7.
            const A_long width = in.width > left ? 1 + bytes.Byte() % (in.width - left) : 0;
            const A_long height = in.height > top ? 1 + bytes.Byte() % (in.height - top) : 0;
            plan.layout = {width, height, in.origin_x + left, in.origin_y + top};
            break;
        }
        case 2:
            plan.layout.width = DecodeSize(bytes);
            plan.layout.height = DecodeSize(bytes);
            plan.layout.origin_x = DecodeOrigin(bytes);
            plan.layout.origin_y = DecodeOrigin(bytes);
            break;
        default:
            // A braced list is evaluated left to right, so the byte for x is read before the one
            // for y.
            plan.layout = {in.width, in.height, in.origin_x + DecodeOrigin(bytes),
                           in.origin_y + DecodeOrigin(bytes)};
            break;
    }
    DecodeLayout(bytes, plan);
    return plan;
}

// The values a control slider can be given: in-range ones, then the extremes a host may pass on.
const double kSpecialValues[] = {kNaN,
                                 kInf,
                                 -kInf,
                                 1e300,
                                 -1e300,
                                 -0.0,
                                 0.0,
                                 1.0,
                                 -1.0,
                                 255.0,
                                 256.0,
                                 -255.0,
                                 1e-310,
                                 5e-324,
                                 2147483648.0,
                                 -2147483649.0,
                                 1e10,
                                 0.5,
                                 4294967296.0,
                                 1e18,
                                 -1e18,
                                 254.99999,
                                 0.00392156862745098,
                                 1.00001,
                                 -0.5,
                                 2.0,
                                 127.5,
                                 1e-15};

// Tells DecodeValue which default and which scale a selector byte stands for.
enum class Control { kStart, kEnd, kClimax, kSoften };

// 0 keeps the control's full-range default, small selectors give values in the control's own
// range, then the special values, then any double.
double DecodeValue(FuzzBytes& bytes, Control control) {
    const int s = bytes.Byte();
    // An exhausted input lands here too, so a short input gets the full range 0 to 255 with climax
    // 1 and soften 0.
    if (s == 0) {
        return control == Control::kEnd ? 255.0 : (control == Control::kClimax ? 1.0 : 0.0);
    }
    // Selectors 1 to 127 give 2 to 254 for start and end, about -1.97 to 1.97 for climax and
    // 0.0625 to 7.9375 for soften. Climax thus goes past 0 and 1 on both sides: selector 64 gives
    // 0 and 96 gives 1.
    if (s < 128) {
        switch (control) {
            case Control::kStart:
            case Control::kEnd:
                return 2.0 * s;
            case Control::kClimax:
                return (s - 64) / 32.0;
            case Control::kSoften:
                return s / 16.0;
        }
    }
    if (s < 192) {
        // The 64 selectors of this band wrap around the 28 values, so 130 picks index 2, negative
        // infinity, and 156 starts again at the NaN. Adding or removing a value changes what
        // existing inputs decode to.
        return kSpecialValues[std::size_t(s - 128) % std::size(kSpecialValues)];
    }
    return bytes.RawDouble();
}

// Degrees that 16.16 fixed point holds exactly, so the host stores just this angle.
double DecodeAngle(FuzzBytes& bytes) {
    const int s = bytes.Byte();
    std::int64_t fixed = 0;
    if (s == 0) {
        fixed = 0;
    } else if (s < 128) {
        // Multiples of 45 degrees from -2835 to 2835, with selector 64 as zero; 66 gives 90
        // degrees.
        fixed = std::int64_t{s - 64} * 45 * 65536;
    } else if (s < 192) {
        // These are raw 16.16 values, not degrees: 1 is the smallest step, 1/65536 of a degree,
        // 32768 is half a degree, and 2147483647 is one step short of 32768 degrees.
        const std::int64_t special[] = {2147483647,  -2147483647,    1,           -1,
                                        360 * 65536, -360 * 65536,   720 * 65536, 65536 / 3,
                                        32768,       180 * 65536 + 1};
        fixed = special[std::size_t(s - 128) % std::size(special)];
    } else {
        fixed = static_cast<std::int32_t>(bytes.U32());
        if (fixed == std::numeric_limits<std::int32_t>::min()) {
            fixed = -2147483647;  // -32768 degrees lies just outside what the host stores
        }
    }
    // The division is exact, since a 32-bit integer fits a double's mantissa and 65536 is a power
    // of two.
    return static_cast<double>(fixed) / 65536.0;
}

void DecodeControls(FuzzBytes& bytes, reference::Controls& controls) {
    controls.selection_only = bytes.Byte() % 2 == 1;
    for (reference::ChannelControls* c :
         {&controls.hue, &controls.saturation, &controls.lightness}) {
        c->start = DecodeValue(bytes, Control::kStart);
        c->end = DecodeValue(bytes, Control::kEnd);
        c->climax = DecodeValue(bytes, Control::kClimax);
        c->soften = DecodeValue(bytes, Control::kSoften);
    }
    // The offsets need a loop of their own because the input holds the twelve value selectors
    // first and the three angles after them.
    for (reference::ChannelControls* c :
         {&controls.hue, &controls.saturation, &controls.lightness}) {
        c->offset_degrees = DecodeAngle(bytes);
    }
}

// Needs c.output to be decoded already, as the output request is built from its extent.
void DecodeHost(FuzzBytes& bytes, FuzzCase& c) {
    host_sim::HostConfig& config = c.config;
    const int threads = bytes.Byte() % 10;
    // Remainders 0 to 8 are used as they are, and 9 stands for 70 so that a count far above the
    // others occurs too.
    config.host_threads = threads == 9 ? 70 : threads;

    const int time = bytes.Byte();
    const A_long current_times[] = {0, 7, -5, 100000};
    const A_long time_steps[] = {1, 0, 2, -1};
    // One byte picks both: its lowest two bits the time, the next two the step. Byte 6 gives time
    // -5 and step 0.
    config.current_time = current_times[time % 4];
    config.local_time_step = time_steps[(time / 4) % 4];

    const int geometry = bytes.Byte();
    const PF_RationalScale downsamples[] = {{1, 1}, {1, 1}, {1, 2}, {2, 1},
                                            {1, 0}, {0, 1}, {3, 2}, {-1, 1}};
    const PF_RationalScale aspect_ratios[] = {{1, 1}, {0, 0}, {2, 1}, {1, 0}};
    // The fields of this byte overlap: bits 0 to 2 choose the x scale, bits 1 to 3 the y scale,
    // bits 4 and 5 the aspect ratio, and bits 6 and 7 the frame size. Byte 53 gives 0/1 in x, 1/2
    // in y and an aspect ratio of 1/0, and leaves the size at its default.
    config.downsample_x = downsamples[geometry % 8];
    config.downsample_y = downsamples[(geometry / 2) % 8];
    config.pixel_aspect_ratio = aspect_ratios[(geometry / 16) % 4];
    switch ((geometry / 64) % 4) {
        case 2:
            config.width = 2000000000;
            break;
        case 3:
            config.height = 0;
            break;
        default:
            break;
    }
    config.output_origin_x = DecodeOrigin(bytes);
    config.output_origin_y = DecodeOrigin(bytes);

    if (bytes.Byte() % 4 == 3) {
        // The four edges move independently of one another, so the request can be larger than the
        // output, lie apart from it, or have its right edge left of its left one. The braced list
        // reads the bytes in the order left, top, right, bottom.
        const host_sim::ImageLayout& out = c.output.layout;
        c.output_request =
            PF_LRect{out.origin_x + DecodeOrigin(bytes), out.origin_y + DecodeOrigin(bytes),
                     out.origin_x + out.width + DecodeOrigin(bytes),
                     out.origin_y + out.height + DecodeOrigin(bytes)};
    }
    if (bytes.Byte() == 255) {
        c.bitdepth = 12;  // no depth the effect knows
    }
}

// Selectors 0 to 7 inject nothing, and exhausted input reads as 0, so a short input runs without a
// fault. At most one kind of fault is chosen per case, which DescribeFuzzCase relies on in its
// wording. Only the callback and progress faults set open_fault, which loosens what CheckFrame and
// CheckOutput demand of the frame.
void DecodeFault(FuzzBytes& bytes, FuzzCase& c) {
    const PF_Err errors[] = {PF_Err_OUT_OF_MEMORY, PF_Interrupt_CANCEL, 0x5A5A,
                             PF_Err_BAD_CALLBACK_PARAM};
    host_sim::HostFaults& faults = c.faults;
    switch (bytes.Byte() % 16) {
        case 8: {
            const int callback = bytes.Byte() % host_sim::kHostCallbackKinds;
            // Call numbers run from 1 to 48.
            const int call = bytes.Byte() % 48 + 1;
            faults.fail_callback = host_sim::CallbackFault{host_sim::HostCallback(callback), call,
                                                           errors[bytes.Byte() % 4]};
            c.open_fault = OpenFault::kCallback;
            break;
        }
        case 9:
            faults.progress_fault_from_call = bytes.Byte() % 8 + 1;
            faults.progress_error = errors[bytes.Byte() % 4];
            c.open_fault = OpenFault::kProgress;
            break;
        case 10:
            // The input's world is withheld by index 0. The layer's index is known only once the
            // host has set up the parameters, so a flag is kept and CheckFrame inserts the index.
            if (bytes.Byte() % 2 == 0) {
                faults.no_world.insert(0);
            } else {
                c.no_world_layer = true;
            }
            break;
        case 11:
            faults.missing_suites.insert(kPFPixelFormatSuite);
            break;
        case 12:
            faults.no_utils = true;
            break;
        case 13:
            faults.no_iterate_generic = true;
            break;
        case 14:
            faults.no_basic_suite = true;
            break;
        case 15:
            // The value is 1 to 3, as 0 stands for no such fault.
            faults.fail_handle_allocation = bytes.Byte() % 3 + 1;
            break;
        default:
            break;
    }
}

// The channel value a byte stands for, in the image's own scale.
double ChannelValue(ChannelDepth depth, std::uint8_t b) {
    switch (depth) {
        case ChannelDepth::k8Bit:
            return b;
        case ChannelDepth::k16Bit: {
            if (b < 250) {
                // The ramp ends at 249 * 131 = 32619, just below 32768; the last six byte values
                // pick the table's six entries instead.
                return b * 131.0;
            }
            const double special[] = {32768, 65535, 32767, 40000, 1, 0};
            return special[b - 250];
        }
        case ChannelDepth::kFloat: {
            if (b < 224) {
                // Byte 16 gives 0 and byte 216 gives 1, so the ramp runs from -0.08 to 1.035 and
                // goes a little outside that range at both ends.
                return (b - 16) / 200.0;
            }
            // Exactly 32 entries for bytes 224 to 255. The index is not reduced, so the table must
            // keep this length as long as the bound above stays.
            const double special[] = {kNaN, kInf,   -kInf, 2.0,   -0.5,      1e30,       1e-40,
                                      -0.0, 3.4e38, 1.0,   0.999, 1.0000001, -1e-45,     0.5,
                                      64.0, 1e-20,  -kNaN, 1.5,   -2.0,      0.25,       0.75,
                                      1e-7, -1.0,   100.0, 0.2,   0.0,       0.00390625, 0.99999,
                                      3.0,  -1e30,  0.125, 0.875};
            return special[b - 224];
        }
    }
    return 0.0;
}

// Pixel bytes, then a fixed pattern once they run out.
class PixelSource {
public:
    // Keeps a reference, so the vector must outlive the source.
    explicit PixelSource(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::uint8_t Next() {
        if (next_ < bytes_.size()) {
            return bytes_[next_++];
        }
        // A linear congruential step in wrapping 32-bit arithmetic. The top byte is returned
        // because the low bits of such a generator repeat after short periods. The start state is
        // constant, so a case gives the same pixels on every run.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state_ >> 24);
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t next_ = 0;
    std::uint32_t state_ = 2463534242u;
};

// Takes four values per pixel, row by row, from a source the caller shares between images, so the
// next image goes on where this one stopped.
host_sim::Image FilledImage(const ImagePlan& plan, PixelSource& source) {
    host_sim::Image image(plan.format, plan.layout);
    for (A_long y = 0; y < image.Height(); ++y) {
        for (A_long x = 0; x < image.Width(); ++x) {
            host_sim::Rgba p;
            p.r = ChannelValue(plan.format.depth, source.Next());
            p.g = ChannelValue(plan.format.depth, source.Next());
            p.b = ChannelValue(plan.format.depth, source.Next());
            p.a = ChannelValue(plan.format.depth, source.Next());
            image.SetPixel(x, y, p);
        }
    }
    return image;
}

void Describe(std::ostream& out, const char* name, const ImagePlan& plan) {
    const host_sim::ImageLayout& l = plan.layout;
    out << name << " " << host_sim::PixelFormatName(plan.format) << " " << l.width << "x"
        << l.height << " at (" << l.origin_x << ", " << l.origin_y << ")"
        << (l.bottom_up ? " bottom-up" : "") << " padding " << l.row_padding_bytes << "; ";
}

}  // namespace

FuzzCase DecodeFuzzCase(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    FuzzCase c;
    c.dialect = HostDialect(bytes.Byte() % 3);
    c.config.dialect = c.dialect;
    const host_sim::ChannelOrder order = c.dialect == HostDialect::kPremierePro
                                             ? host_sim::ChannelOrder::kBGRA
                                             : host_sim::ChannelOrder::kARGB;
    ChannelDepth depth = ChannelDepth(bytes.Byte() % 3);
    // Must come before the format is built, and leaves this dialect with 8 or 16 bits only, which
    // the choice of the other depth for the layer relies on.
    if (c.dialect == HostDialect::kNoSmartRender && depth == ChannelDepth::kFloat) {
        depth = ChannelDepth::k16Bit;  // such a host hands out 8 and 16 bits only
    }
    const PixelFormat format{depth, order};

    const bool has_input = bytes.Byte() % 8 != 7;
    // The plan is read even when there is no input, which keeps the later bytes in place and gives
    // the output an extent to start from.
    const ImagePlan input = DecodePlan(bytes, format);
    if (has_input) {
        c.input = input;
    }
    c.output = DecodeOutput(bytes, format, input);

    const int layer = bytes.Byte();
    c.layer_choice = layer % 4 == 0
                         ? LayerChoice::kNone
                         : (layer % 4 == 1 ? LayerChoice::kWithoutPixels : LayerChoice::kImage);
    PixelFormat layer_format = format;
    // Layer byte 18 gives an image (18 % 4 is 2) with bit 4 set, so beside 8-bit footage the layer
    // has 16 bits. With the other dialects the bit has no effect.
    if (c.dialect == HostDialect::kNoSmartRender && (layer & 16) != 0) {
        layer_format.depth =
            depth == ChannelDepth::k8Bit ? ChannelDepth::k16Bit : ChannelDepth::k8Bit;
    }
    c.layer = DecodePlan(bytes, layer_format);
    // The plan's bytes have been consumed by now; only the size is cleared, while the origin and
    // layout stay.
    if (c.layer_choice == LayerChoice::kWithoutPixels) {
        c.layer.layout.width = 0;
        c.layer.layout.height = 0;
    }

    DecodeControls(bytes, c.controls);
    DecodeHost(bytes, c);
    DecodeFault(bytes, c);
    // Has to be the last read, as it takes everything that remains.
    while (!bytes.Exhausted()) {
        c.pixel_bytes.push_back(bytes.Byte());
    }
    return c;
}

// Input and layer draw on the same source, so without an input the layer's pixels begin at the
// first pixel byte. A layer without pixels becomes an empty image and draws nothing, while no
// layer at all stays nullopt.
FuzzImages MakeFuzzImages(const FuzzCase& c) {
    PixelSource source(c.pixel_bytes);
    FuzzImages images{std::nullopt, std::nullopt,
                      host_sim::Image(c.output.format, c.output.layout)};
    if (c.input.has_value()) {
        images.input = FilledImage(*c.input, source);
    }
    if (c.layer_choice != LayerChoice::kNone) {
        images.layer = FilledImage(c.layer, source);
    }
    // The sentinel lets the frame check tell rows the effect wrote from rows it left alone.
    images.output.FillSentinel();
    return images;
}

std::string DescribeFuzzCase(const FuzzCase& c) {
    std::ostringstream out;
    // Seventeen significant digits are enough to recover a double exactly, so the printed controls
    // can be used to rebuild the case.
    out.precision(17);
    out << host_sim::DialectName(c.dialect) << "; ";
    if (c.input.has_value()) {
        Describe(out, "input", *c.input);
    } else {
        out << "no input; ";
    }
    Describe(out, "output", c.output);
    if (c.layer_choice != LayerChoice::kNone) {
        Describe(out, "layer", c.layer);
    }
    const reference::Controls& k = c.controls;
    out << (k.selection_only ? "selection only" : "selected footage");
    for (const auto* channel : {&k.hue, &k.saturation, &k.lightness}) {
        out << " [" << channel->start << ", " << channel->end << ", " << channel->climax << ", "
            << channel->soften << ", " << channel->offset_degrees << " deg]";
    }
    out << "; threads " << c.config.host_threads << ", time " << c.config.current_time << " step "
        << c.config.local_time_step << ", downsample " << c.config.downsample_x.num << "/"
        << c.config.downsample_x.den << " " << c.config.downsample_y.num << "/"
        << c.config.downsample_y.den;
    if (c.output_request.has_value()) {
        const PF_LRect& r = *c.output_request;
        out << ", request (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
            << ")";
    }
    if (c.bitdepth.has_value()) {
        out << ", bit depth " << *c.bitdepth;
    }
    const host_sim::HostFaults& f = c.faults;
    if (f.fail_callback.has_value()) {
        out << "; fails " << host_sim::HostCallbackName(f.fail_callback->callback) << " call "
            << f.fail_callback->call << " with " << f.fail_callback->error;
    }
    if (f.progress_fault_from_call > 0) {
        out << "; progress fails from call " << f.progress_fault_from_call << " with "
            << f.progress_error;
    }
    if (!f.no_world.empty() || c.no_world_layer) {
        // DecodeFault withholds one of the two worlds at most, so a single name is enough.
        out << "; no world for the " << (c.no_world_layer ? "layer" : "input");
    }
    if (!f.missing_suites.empty()) {
        out << "; no pixel format suite";
    }
    if (f.no_utils || f.no_iterate_generic || f.no_basic_suite) {
        out << "; no "
            << (f.no_utils ? "utils" : (f.no_iterate_generic ? "iterate_generic" : "basic suite"));
    }
    if (f.fail_handle_allocation > 0) {
        out << "; handle " << f.fail_handle_allocation << " fails";
    }
    return out.str();
}

}  // namespace fuzz
