#pragma once
// The ordered list of parameter objects that the host is told about. It does not own them: the
// class that derives from it holds them as members.

#include <cstddef>
#include <vector>

// Only pointers are kept, so the parameter classes themselves stay with the parameters.
class xParameterBase;

class xParameterList {
public:
    void Append(xParameterBase* parameter) { entries_.push_back(parameter); }
    std::size_t Count() const { return entries_.size(); }

    // Walks the entries from first to last.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<xParameterBase*> entries_;
};
