#include <gtest/gtest.h>

#include <string>

#include "framework/ventaro_abort.h"
#include "framework/ventaro_exception.h"

namespace {

// The command dispatch catches the two separately: neither may pass for the other.
TEST(VentaroExceptions, AnAbortIsNotAFailureAndAFailureCarriesItsText) {
    try {
        throw VentaroAbort();
    } catch (const VentaroException&) {
        ADD_FAILURE() << "an abort was caught as a failure";
    } catch (const VentaroAbort&) {
    }

    try {
        throw VentaroException("no layer image");
    } catch (const VentaroAbort&) {
        ADD_FAILURE() << "a failure was caught as an abort";
    } catch (const VentaroException& failure) {
        EXPECT_EQ(std::string(failure.what()), "no layer image");
    }
}

}  // namespace
