#pragma once
// Functions for the callback slots an effect has no business calling: each books a violation
// naming its slot in the account of the call it is made in, and answers as a host that refuses
// (an error code, a null pointer, zero). A slot is given one with
//   table.slot = ForbiddenSlot<"slot">(table.slot);
// which keeps the slot's own signature, so the call itself is well defined. Internal to the
// simulated host.

#include <cstddef>
#include <type_traits>

#include "host_ae/ae_interface.h"

namespace host_sim {

// A slot's name as a template argument.
template <std::size_t N>
struct SlotName {
    constexpr SlotName(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            name[i] = text[i];
        }
    }
    char name[N];
};

// Books "the effect called <slot>, which it must not call".
void BookForbiddenCall(const char* slot);

template <class R>
R RefusedAnswer() {
    if constexpr (std::is_same_v<R, PF_Err>) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    } else if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}

template <SlotName Name, class R, class... Args>
R ForbiddenCall(Args...) {
    BookForbiddenCall(Name.name);
    return RefusedAnswer<R>();
}

template <SlotName Name, class R, class... Args>
R ForbiddenVariadicCall(Args..., ...) {
    BookForbiddenCall(Name.name);
    return RefusedAnswer<R>();
}

template <SlotName Name, class R, class... Args>
auto ForbiddenSlot(R (*)(Args...)) -> R (*)(Args...) {
    return &ForbiddenCall<Name, R, Args...>;
}

template <SlotName Name, class R, class... Args>
auto ForbiddenSlot(R (*)(Args..., ...)) -> R (*)(Args..., ...) {
    return &ForbiddenVariadicCall<Name, R, Args...>;
}

}  // namespace host_sim
