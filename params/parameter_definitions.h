#pragma once
// Parameter definitions: plain values that say what a parameter is. The kind of a definition is
// found by dynamic cast, so no kind derives from another kind.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class xParameterDef {
public:
    // An empty key makes the key a copy of the name.
    xParameterDef(std::string name, std::string key, std::int32_t id)
        : key(key.empty() ? name : std::move(key)), name(std::move(name)), id(id) {}
    virtual ~xParameterDef() = default;
    xParameterDef(const xParameterDef&) = default;
    xParameterDef& operator=(const xParameterDef&) = default;
    xParameterDef(xParameterDef&&) = default;
    xParameterDef& operator=(xParameterDef&&) = default;

    std::string key;              // how the system itself finds the parameter
    std::string name;             // what the host shows
    std::int32_t id;              // the host's parameter id
    bool animatable = true;       // false: the value may not vary over time
    bool supervised = false;      // true: the host reports every user change
    bool internal = false;        // true: neither registered with the host nor numbered
    bool start_collapsed = true;  // the control starts folded
    bool enabled = true;          // false: the control is greyed out
};

class xGroupDef : public xParameterDef {
public:
    using xParameterDef::xParameterDef;
};

class xGroupEndDef : public xParameterDef {
public:
    using xParameterDef::xParameterDef;
};

class xFloatDef : public xParameterDef {
public:
    // The slider range comes before the valid range here, unlike the fields.
    xFloatDef(std::string name, std::string key, std::int32_t id, double default_value,
              double slider_min, double slider_max, double valid_min, double valid_max,
              std::int32_t precision)
        : xParameterDef(std::move(name), std::move(key), id),
          precision(precision),
          default_value(default_value),
          valid_min(valid_min),
          valid_max(valid_max),
          slider_min(slider_min),
          slider_max(slider_max) {}

    std::int32_t precision;  // digits after the point
    double default_value;
    double valid_min;
    double valid_max;
    double slider_min;
    double slider_max;
};

// The same values as a float, in degrees; deliberately not an xFloatDef, so that the kinds stay
// apart under dynamic cast.
class xAngleDef : public xParameterDef {
public:
    xAngleDef(std::string name, std::string key, std::int32_t id, double default_value,
              double slider_min, double slider_max, double valid_min, double valid_max,
              std::int32_t precision)
        : xParameterDef(std::move(name), std::move(key), id),
          precision(precision),
          default_value(default_value),
          valid_min(valid_min),
          valid_max(valid_max),
          slider_min(slider_min),
          slider_max(slider_max) {}

    std::int32_t precision;
    double default_value;
    double valid_min;
    double valid_max;
    double slider_min;
    double slider_max;
};

class xChoiceDef : public xParameterDef {
public:
    // The entries are appended after construction.
    xChoiceDef(std::string name, std::string key, std::int32_t id, std::int32_t default_value)
        : xParameterDef(std::move(name), std::move(key), id), default_value(default_value) {}

    std::vector<std::string> entries;
    std::int32_t default_value;  // entry number, counted from 1
};

class xLayerDef : public xParameterDef {
public:
    using xParameterDef::xParameterDef;
};

class xRGBADef : public xParameterDef {
public:
    xRGBADef(std::string name, std::string key, std::int32_t id, double red_default,
             double green_default, double blue_default, double alpha_default, std::int32_t alpha_id)
        : xParameterDef(std::move(name), std::move(key), id),
          red_default(red_default),
          green_default(green_default),
          blue_default(blue_default),
          alpha_default(alpha_default),
          alpha_id(alpha_id) {}

    // Colour defaults on a 0 to 1 scale.
    double red_default;
    double green_default;
    double blue_default;
    double alpha_default;
    std::int32_t alpha_id;  // above 0: the colour gets a separate alpha slider with this id
};

class xIntSliderDef : public xParameterDef {
public:
    xIntSliderDef(std::string name, std::string key, std::int32_t id, std::int32_t default_value,
                  std::int32_t valid_min, std::int32_t valid_max, std::int32_t slider_min,
                  std::int32_t slider_max)
        : xParameterDef(std::move(name), std::move(key), id),
          default_value(default_value),
          valid_min(valid_min),
          valid_max(valid_max),
          slider_min(slider_min),
          slider_max(slider_max) {}

    std::int32_t default_value;
    std::int32_t valid_min;
    std::int32_t valid_max;
    std::int32_t slider_min;
    std::int32_t slider_max;
};

class xCheckboxDef : public xParameterDef {
public:
    xCheckboxDef(std::string name, std::string key, std::int32_t id, bool default_value)
        : xParameterDef(std::move(name), std::move(key), id), default_value(default_value) {}

    bool default_value;
};

class xPoint2dDef : public xParameterDef {
public:
    xPoint2dDef(std::string name, std::string key, std::int32_t id, double x_default,
                double y_default, bool restrict_to_bounds)
        : xParameterDef(std::move(name), std::move(key), id),
          x_default(x_default),
          y_default(y_default),
          restrict_to_bounds(restrict_to_bounds) {}

    // Fractions of the layer's width and height.
    double x_default;
    double y_default;
    bool restrict_to_bounds;  // keeps the point within the layer
};
