#pragma once
// The plug-in property list resource that announces the effect to a host, built at compile time
// from the plug-in properties. The build writes these bytes into the Windows module's resource.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host_ae/plugin_properties.h"

namespace pipl {

inline constexpr int kResourceId = 16000;
inline constexpr int kResourceLanguage = 1033;
inline constexpr const char* kResourceType = "PIPL";
inline constexpr std::size_t kSize = 290;

using Bytes = std::array<std::uint8_t, kSize>;

namespace detail {

class Writer {
public:
    constexpr void U8(std::uint8_t v) { bytes[size++] = v; }
    constexpr void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v & 0xFF));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    constexpr void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xFFFF));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    // A four-character code is the 32-bit integer whose most significant byte is its first
    // character, so it lands in the file backwards.
    constexpr void Code(std::string_view code) {
        U32(PF_FourCharCode(code[0], code[1], code[2], code[3]));
    }
    constexpr void PadTo4(std::size_t start) {
        while ((size - start) % 4 != 0) {
            U8(0);
        }
    }
    // A property: vendor, key, id 0, declared length, then the data written by body, padded.
    template <typename Body>
    constexpr void Property(std::string_view key, std::uint32_t declared_length, Body body) {
        Code("8BIM");
        Code(key);
        U32(0);
        U32(declared_length);
        const std::size_t start = size;
        body(*this);
        PadTo4(start);
    }
    constexpr void PascalString(std::string_view text) {
        U8(static_cast<std::uint8_t>(text.size()));
        for (char c : text) {
            U8(static_cast<std::uint8_t>(c));
        }
    }
    constexpr void CString(std::string_view text) {
        for (char c : text) {
            U8(static_cast<std::uint8_t>(c));
        }
        U8(0);
    }

    Bytes bytes{};
    std::size_t size = 0;
};

// Declared length of a string property: its bytes with the zero padding to a multiple of 4.
constexpr std::uint32_t Padded(std::size_t length) {
    return static_cast<std::uint32_t>((length + 3) / 4 * 4);
}

}  // namespace detail

constexpr Bytes Build() {
    using namespace plugin_properties;
    const std::string_view name = kDisplayName;
    const std::string_view category = kCategory;
    const std::string_view entry = kEntryPointName;
    const std::string_view match_name = kMatchName;
    detail::Writer w;
    w.U16(1);
    w.U32(0);   // property list version
    w.U32(12);  // number of properties
    w.Property("kind", 4, [](detail::Writer& d) { d.Code("eFKT"); });
    w.Property("name", detail::Padded(name.size() + 1),
               [&](detail::Writer& d) { d.PascalString(name); });
    w.Property("catg", detail::Padded(category.size() + 1),
               [&](detail::Writer& d) { d.PascalString(category); });
    w.Property("8664", detail::Padded(entry.size() + 1),
               [&](detail::Writer& d) { d.CString(entry); });
    w.Property("ePVR", 4, [](detail::Writer& d) { d.U32(2); });
    w.Property("eSVR", 4, [](detail::Writer& d) {
        d.U16(static_cast<std::uint16_t>(kApiMajorVersion));
        d.U16(static_cast<std::uint16_t>(kApiMinorVersion));
    });
    w.Property("eVER", 4, [](detail::Writer& d) { d.U32(kEncodedVersion); });
    w.Property("eINF", 2, [](detail::Writer& d) { d.U16(0); });
    w.Property("eGLO", 4, [](detail::Writer& d) { d.U32(static_cast<std::uint32_t>(kOutFlags)); });
    w.Property("eGL2", 4, [](detail::Writer& d) { d.U32(static_cast<std::uint32_t>(kOutFlags2)); });
    w.Property("eMNA", detail::Padded(match_name.size() + 1),
               [&](detail::Writer& d) { d.PascalString(match_name); });
    w.Property("aeFL", 4, [](detail::Writer& d) { d.U32(0); });
    if (w.size != kSize) {
        throw "the property list does not have its expected size";  // fails constant evaluation
    }
    return w.bytes;
}

inline constexpr Bytes kBytes = Build();

}  // namespace pipl
