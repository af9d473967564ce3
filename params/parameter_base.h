#pragma once
// A parameter object: a definition plus the operations through which the rest of the system
// reads and changes the parameter. The host-bound classes implement the operations.

#include "params/parameter_definitions.h"

class xParameterBase {
public:
    xParameterBase(const xParameterBase&) = delete;
    xParameterBase& operator=(const xParameterBase&) = delete;

    // Enables or greys out the parameter's control in the host.
    virtual void SetEnabled(bool enabled) = 0;
    // The held definition, seen as its base; its kind is found by dynamic cast.
    virtual xParameterDef& GetDefinition() { return definition_; }

protected:
    // definition is the typed base's own member; only its address is taken here, before it is
    // constructed.
    explicit xParameterBase(xParameterDef& definition) : definition_(definition) {}
    // Parameter objects are members of their owner and never destroyed through this class.
    ~xParameterBase() = default;

private:
    xParameterDef& definition_;
};
