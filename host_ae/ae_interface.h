#pragma once
// The subset of the host's effect plug-in interface that this system uses, declared by us with
// the binary layout the hosts use on Windows x64 and Linux x86-64: every record field at its
// offset, every callback slot in its place, unused fields and slots declared too so that the
// used ones land where the host puts them. The module and the simulated host both include this
// header; host_ae_layout_test pins every size and offset. Keep these C records at the edge: C++
// classes read them, nothing passes them further on.

#include "host_ae/ae_basic_types.h"
#include "host_ae/ae_call_records.h"
#include "host_ae/ae_callback_tables.h"
#include "host_ae/ae_constants.h"
#include "host_ae/ae_param_records.h"
#include "host_ae/ae_smart_render_records.h"
#include "host_ae/ae_suites.h"
#include "host_ae/ae_world_records.h"
