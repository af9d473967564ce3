#pragma once
// All host-bound parameter classes.

#include "host_ae/host_angle_parameter.h"
#include "host_ae/host_choice_parameter.h"
#include "host_ae/host_color_parameter.h"
#include "host_ae/host_float_parameter.h"
#include "host_ae/host_group_parameters.h"
#include "host_ae/host_layer_parameter.h"
#include "host_ae/host_parameter_binding.h"
