#include "host_ae_test_support.h"

namespace {

// Registered before main runs, so that the log is switched on before any test.
const bool kLoggingInstalled = (host_ae_test::LoggingEnvironment::Install(), true);

}  // namespace
