/*
 * Gives each kind of parameter an abstract class that owns a definition of exactly that kind and
 * lends it to xParameterBase by reference. The untyped GetDefinition and the typed Definition thus
 * reach the same object, and a change through one is seen through the other. The constructors fill
 * in neutral values, which the owner replaces through Definition before the parameter is used.
 * SetEnabled and the value operations are left to derived classes.
 */
#pragma once
// The typed parameter bases. Each holds one definition of its kind, empty until its owner
// assigns the real one, and declares the operations of its kind.

#include <cstdint>
#include <limits>

#include "framework/image_buffer.h"
#include "params/parameter_base.h"
#include "params/parameter_definitions.h"

namespace parameter_defaults {
// lowest() is the most negative double; min() would be the smallest positive normal one and shut
// out zero and all negative values.
inline constexpr double kLowest = std::numeric_limits<double>::lowest();
inline constexpr double kHighest = std::numeric_limits<double>::max();
}  // namespace parameter_defaults

class xGroupBase : public xParameterBase {
public:
    // The name means this class's own member, which hides the base's private reference of the same
    // name. The base is built first, so it may keep the address but not read the definition yet.
    xGroupBase() : xParameterBase(definition_), definition_("", "", 0) {}

    // Assign a new definition through this typed reference: the object stays in place, so the
    // base's reference remains valid. Assigning through GetDefinition would copy only the fields
    // common to all kinds.
    xGroupDef& Definition() { return definition_; }
    const xGroupDef& Definition() const { return definition_; }

private:
    xGroupDef definition_;
};

class xGroupEndBase : public xParameterBase {
public:
    xGroupEndBase() : xParameterBase(definition_), definition_("", "", 0) {}

    xGroupEndDef& Definition() { return definition_; }
    const xGroupEndDef& Definition() const { return definition_; }

private:
    xGroupEndDef definition_;
};

class xFloatBase : public xParameterBase {
public:
    xFloatBase()
        : xParameterBase(definition_),
          definition_("", "", 0, 0.0, parameter_defaults::kLowest, parameter_defaults::kHighest,
                      parameter_defaults::kLowest, parameter_defaults::kHighest, 2) {}

    virtual double GetValue() const = 0;
    // The frame is a double, so a time between two whole frames can be asked for.
    virtual double GetValueAt(double frame) const = 0;
    virtual double GetSliderMin() const = 0;
    virtual double GetSliderMax() const = 0;
    virtual void SetValue(double value) = 0;
    // Also writes the range into the held definition.
    virtual void SetSliderRange(double minimum, double maximum) = 0;

    xFloatDef& Definition() { return definition_; }
    const xFloatDef& Definition() const { return definition_; }

private:
    xFloatDef definition_;
};

class xAngleBase : public xParameterBase {
public:
    // The slider pair comes first in this constructor: the slider spans 0 to 360 while the valid
    // range stays unbounded, so a value such as 720 lies within it. Swapping the pairs would limit
    // the values themselves to one turn.
    xAngleBase()
        : xParameterBase(definition_),
          definition_("", "", 0, 0.0, 0.0, 360.0, parameter_defaults::kLowest,
                      parameter_defaults::kHighest, 2) {}

    // Degrees.
    virtual double GetValue() const = 0;
    virtual double GetValueAt(double frame) const = 0;

    xAngleDef& Definition() { return definition_; }
    const xAngleDef& Definition() const { return definition_; }

private:
    xAngleDef definition_;
};

class xChoiceBase : public xParameterBase {
public:
    // The default of 1 names the first entry, though the entry list is still empty at this point.
    xChoiceBase() : xParameterBase(definition_), definition_("", "", 0, 1) {}

    // Entry number, counted from 1.
    virtual std::int32_t GetValue() const = 0;
    virtual std::int32_t GetValueAt(double frame) const = 0;

    xChoiceDef& Definition() { return definition_; }
    const xChoiceDef& Definition() const { return definition_; }

private:
    xChoiceDef definition_;
};

class xLayerBase : public xParameterBase {
public:
    xLayerBase() : xParameterBase(definition_), definition_("", "", 0) {}

    virtual ImageBuffer GetLayer() const = 0;
    virtual ImageBuffer GetLayerAt(double frame) const = 0;
    virtual bool IsLayerSet() const = 0;

    xLayerDef& Definition() { return definition_; }
    const xLayerDef& Definition() const { return definition_; }

private:
    xLayerDef definition_;
};

class xRGBABase : public xParameterBase {
public:
    // The last 0 is the alpha id, which means no separate alpha slider; the four before it are the
    // colour and alpha defaults.
    xRGBABase() : xParameterBase(definition_), definition_("", "", 0, 0.0, 0.0, 0.0, 0.0, 0) {}

    xRGBADef& Definition() { return definition_; }
    const xRGBADef& Definition() const { return definition_; }

private:
    xRGBADef definition_;
};
