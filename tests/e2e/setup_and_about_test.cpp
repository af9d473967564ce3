// What the effect announces: the property resource inside the Windows module, the version and
// flags of global setup (which must agree with the resource), the Premiere Pro pixel formats and
// the about text.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "host_ae/pipl_resource.h"
#include "platform/module_loader.h"
#include "platform/module_resource.h"

namespace e2e {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Characters as they stand in the file.
Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

// The resource as the host reads it: a header, then twelve properties, each "8BIM" and its key
// (four-character codes, so their bytes run backwards), id 0, the declared length and the data,
// padded to a multiple of 4.
Bytes ExpectedPropertyList() {
    return Concat({
        {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00},
        Text("MIB8dnik"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        Text("TKFe"),
        Text("MIB8eman"),
        {0, 0, 0, 0, 16, 0, 0, 0},
        {13},
        Text("VT Chromasift"),
        {0, 0},
        Text("MIB8gtac"),
        {0, 0, 0, 0, 8, 0, 0, 0},
        {7},
        Text("Ventaro"),
        Text("MIB84668"),
        {0, 0, 0, 0, 16, 0, 0, 0},
        Text("EntryPointFunc"),
        {0, 0},
        Text("MIB8RVPe"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        {2, 0, 0, 0},
        Text("MIB8RVSe"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        {13, 0, 0, 0},
        Text("MIB8REVe"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        {0x00, 0x0E, 0x08, 0x00},
        Text("MIB8FNIe"),
        {0, 0, 0, 0, 2, 0, 0, 0},
        {0, 0, 0, 0},
        Text("MIB8OLGe"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        {0x00, 0x00, 0x00, 0x06},
        Text("MIB82LGe"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        {0x81, 0x14, 0x00, 0x00},
        Text("MIB8ANMe"),
        {0, 0, 0, 0, 16, 0, 0, 0},
        {15},
        Text("DRVT Chromasift"),
        Text("MIB8LFea"),
        {0, 0, 0, 0, 4, 0, 0, 0},
        {0, 0, 0, 0},
    });
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// The 32-bit value of a property found by walking the list; nothing when it is absent.
std::optional<std::uint32_t> PropertyValue(const Bytes& list, const char* key_in_file) {
    std::size_t at = 10;
    for (std::uint32_t i = 0; i < U32At(list, 6) && at + 16 <= list.size(); ++i) {
        const std::uint32_t length = U32At(list, at + 12);
        if (std::memcmp(&list[at + 4], key_in_file, 4) == 0 && length == 4) {
            return U32At(list, at + 16);
        }
        at += 16 + (length + 3) / 4 * 4;
    }
    return std::nullopt;
}

// The resource as the built Windows module carries it, read with the system's resource calls;
// the built-in bytes elsewhere (a shared object carries no resources).
Bytes PropertyListOfTheModule() {
#ifdef _WIN32
    std::string error;
    platform::ModuleHandle module = platform::LoadModule(ModulePath(), &error);
    EXPECT_NE(module, nullptr) << error;
    const std::optional<Bytes> resource = platform::ReadModuleResource(module, "PIPL", 16000, 1033);
    platform::UnloadModule(module);
    EXPECT_TRUE(resource.has_value()) << "no PIPL resource 16000 in language 1033";
    return resource.value_or(Bytes());
#else
    return Bytes(pipl::kBytes.begin(), pipl::kBytes.end());
#endif
}

TEST(PropertyList, IsTheAnnouncedBytesAndAgreesWithGlobalSetup) {
    const Bytes resource = PropertyListOfTheModule();
    ASSERT_EQ(ExpectedPropertyList().size(), 290u);
    EXPECT_EQ(resource, ExpectedPropertyList());

    SimulatedHost host(host_sim::EffectModule::Load(ModulePath()));
    ASSERT_EQ(host.GlobalSetup().result, PF_Err_NONE);
    const host_sim::GlobalSetupRecord setup = host.Records().global_setup;
    EXPECT_EQ(PropertyValue(resource, "REVe"), setup.my_version);
    EXPECT_EQ(PropertyValue(resource, "OLGe"), static_cast<std::uint32_t>(setup.out_flags));
    EXPECT_EQ(PropertyValue(resource, "2LGe"), static_cast<std::uint32_t>(setup.out_flags2));
}

TEST(GlobalSetup, AnnouncesVersionAndFlagsByTheHostsApiVersion) {
    const struct {
        PF_SpecVersion api;
        A_long out_flags2;
    } cases[] = {{{12, 4}, 0}, {{12, 5}, 0x00001481}, {{13, 0}, 0x00001481}, {{11, 9}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.api.major) + "." + std::to_string(c.api.minor));
        HostConfig config;
        config.api_version = c.api;
        SimulatedHost host(host_sim::EffectModule::Load(ModulePath()), config);
        const host_sim::CallResult call = host.GlobalSetup();
        EXPECT_EQ(call.result, PF_Err_NONE);
        EXPECT_EQ(call.out_data.my_version, 0x00080E00u);
        EXPECT_EQ(call.out_data.out_flags, 0x06000000);
        EXPECT_EQ(call.out_data.out_flags2, c.out_flags2);
        // After Effects learns everything from the flags: no suite is asked for.
        EXPECT_TRUE(host.Records().suite_requests.empty());
        EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
    }
}

TEST(GlobalSetup, TellsPremiereProItsThreePixelFormats) {
    HostConfig config;
    config.dialect = HostDialect::kPremierePro;
    SimulatedHost host(host_sim::EffectModule::Load(ModulePath()), config);
    const host_sim::CallResult call = host.GlobalSetup();
    EXPECT_EQ(call.result, PF_Err_NONE);
    const host_sim::HostRecords records = host.Records();
    ASSERT_FALSE(records.pixel_format_calls.empty());
    EXPECT_EQ(records.pixel_format_calls.front().kind, host_sim::PixelFormatCall::Kind::kClear);
    EXPECT_EQ(records.SupportedPixelFormats(),
              (std::vector<PrPixelFormat>{PrPixelFormat_BGRA_4444_32f, PrPixelFormat_BGRA_4444_16u,
                                          PrPixelFormat_BGRA_4444_8u}));
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

TEST(GlobalSetup, APremiereProWithoutItsPixelFormatSuiteFails) {
    HostConfig config;
    config.dialect = HostDialect::kPremierePro;
    SimulatedHost host(host_sim::EffectModule::Load(ModulePath()), config);
    host.Faults().missing_suites = {"PF Pixel Format Suite"};
    const host_sim::CallResult call = host.GlobalSetup();
    EXPECT_EQ(call.result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(host.Records().SupportedPixelFormats().empty());
    EXPECT_TRUE(call.account.IsClean()) << call.account.Describe();
}

TEST(About, ShowsNameVersionAndDescription) {
    SimulatedHost host(host_sim::EffectModule::Load(ModulePath()));
    const host_sim::CallResult call = host.About();
    EXPECT_EQ(call.result, PF_Err_NONE);
    const std::string head =
        "VT Chromasift  v1.0.1\r"
        "Generates a Selection based on an images Hue, Selection and Lightness.\n\n";
    ASSERT_EQ(call.return_msg.compare(0, head.size(), head), 0) << call.return_msg;
    // One line of notice after the sentence, ended by a line feed.
    const std::string notice = call.return_msg.substr(head.size());
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(notice.find('\n'), notice.size() - 1) << notice;
    EXPECT_GT(notice.size(), 1u);
}

}  // namespace
}  // namespace e2e
