#pragma once
// Compile-time checks of the interface declarations against the hosts' binary layout, one target
// at a time: each check names the Linux x86-64 and the Windows x64 value and tests the one of the
// target being built. A record, field or slot that moves fails the build of the test.

#include <cstddef>
#include <type_traits>
#include <utility>

#ifdef _WIN32
#define CHROMASIFT_ON_TARGET(linux_value, windows_value) (windows_value)
inline constexpr bool kLayoutForWindows = true;
#else
#define CHROMASIFT_ON_TARGET(linux_value, windows_value) (linux_value)
inline constexpr bool kLayoutForWindows = false;
#endif

template <class Linux, class Windows>
using OnTarget = std::conditional_t<kLayoutForWindows, Windows, Linux>;

#define CHROMASIFT_FIELD_DECLTYPE(T, f) decltype(std::declval<T&>().f)

#define CHROMASIFT_RECORD(T, linux_size, windows_size, linux_align, windows_align)          \
    static_assert(sizeof(T) == CHROMASIFT_ON_TARGET(linux_size, windows_size), #T " size"); \
    static_assert(alignof(T) == CHROMASIFT_ON_TARGET(linux_align, windows_align), #T " alignment")

#define CHROMASIFT_FIELD(T, f, linux_offset, windows_offset, size)                      \
    static_assert(offsetof(T, f) == CHROMASIFT_ON_TARGET(linux_offset, windows_offset), \
                  #T "." #f " offset");                                                 \
    static_assert(sizeof(CHROMASIFT_FIELD_DECLTYPE(T, f)) == (size), #T "." #f " size")

#define CHROMASIFT_FIELD_TYPE(T, f, linux_type, windows_type)                       \
    static_assert(std::is_same_v<std::remove_cv_t<CHROMASIFT_FIELD_DECLTYPE(T, f)>, \
                                 OnTarget<linux_type, windows_type>>,               \
                  #T "." #f " type")

#define CHROMASIFT_FIELD_ARRAY(T, f, linux_element, windows_element, count)                     \
    static_assert(                                                                              \
        std::is_same_v<std::remove_cv_t<std::remove_extent_t<CHROMASIFT_FIELD_DECLTYPE(T, f)>>, \
                       OnTarget<linux_element, windows_element>> &&                             \
            std::extent_v<CHROMASIFT_FIELD_DECLTYPE(T, f)> == (count),                          \
        #T "." #f " element type and count")

#define CHROMASIFT_FIELD_KIND_ptr(T, f)                                                            \
    static_assert(std::is_pointer_v<CHROMASIFT_FIELD_DECLTYPE(T, f)> &&                            \
                      !std::is_function_v<std::remove_pointer_t<CHROMASIFT_FIELD_DECLTYPE(T, f)>>, \
                  #T "." #f " data pointer")
#define CHROMASIFT_FIELD_KIND_fnptr(T, f)                                                     \
    static_assert(std::is_function_v<std::remove_pointer_t<CHROMASIFT_FIELD_DECLTYPE(T, f)>>, \
                  #T "." #f " function pointer")
#define CHROMASIFT_FIELD_KIND(T, f, kind) CHROMASIFT_FIELD_KIND_##kind(T, f)

// A slot the system calls or fills, with its signature in fixed-size types.
#define CHROMASIFT_SLOT(T, f, ...)                                                        \
    static_assert(                                                                        \
        std::is_same_v<CHROMASIFT_FIELD_DECLTYPE(T, f), std::add_pointer_t<__VA_ARGS__>>, \
        #T "." #f " signature")
