#pragma once
// Base of the filters a render operation builds on its stack, runs once and destroys.

class VentaroFilter {
public:
    virtual ~VentaroFilter() = default;

protected:
    VentaroFilter() = default;
    VentaroFilter(const VentaroFilter&) = default;
    VentaroFilter& operator=(const VentaroFilter&) = default;
};
