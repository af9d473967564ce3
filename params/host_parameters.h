#pragma once
// All host-bound parameter classes.

#include "params/host_angle_parameter.h"
#include "params/host_choice_parameter.h"
#include "params/host_color_parameter.h"
#include "params/host_float_parameter.h"
#include "params/host_group_parameters.h"
#include "params/host_layer_parameter.h"
#include "params/host_parameter_binding.h"
