#include "engine/pow/correctly_rounded_pow.h"

#include <cmath>

double CorrectlyRoundedPow(double x, double y) {
    return std::pow(x, y);
}
