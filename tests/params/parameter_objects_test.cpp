/*
 * Checks the typed parameter bases and the parameter list without a host. Small concrete classes
 * override the virtual methods with fixed answers, which leaves the definition held by each base
 * as the thing under test. An owner writes it through Definition(), and other code reads the same
 * object through GetDefinition() on the common base. The list test then strings such objects
 * together to show that order and repeats are kept and that the list does not own them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/parameter_list.h"
#include "params/typed_parameter_bases.h"

namespace {

// Together with kHighest, the limits that an unassigned float or angle definition reports where it
// has no narrower range.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();

// Stand-ins for the host-bound classes: just enough to make the typed bases concrete.
class TestGroup : public xGroupBase {
public:
    void SetEnabled(bool) override {}
};

class TestGroupEnd : public xGroupEndBase {
public:
    void SetEnabled(bool) override {}
};

// The getters return zero and the setters drop their arguments, so only the definition of such an
// object tells a test anything.
class TestFloat : public xFloatBase {
public:
    void SetEnabled(bool) override {}
    double GetValue() const override { return 0.0; }
    double GetValueAt(double) const override { return 0.0; }
    double GetSliderMin() const override { return 0.0; }
    double GetSliderMax() const override { return 0.0; }
    void SetValue(double) override {}
    void SetSliderRange(double, double) override {}
};

// Is concrete with fewer overrides than the float: the angle base demands neither slider limits
// nor setters.
class TestAngle : public xAngleBase {
public:
    void SetEnabled(bool) override {}
    double GetValue() const override { return 0.0; }
    double GetValueAt(double) const override { return 0.0; }
};

// Answers 1, the same number as the default in an unassigned choice definition.
class TestChoice : public xChoiceBase {
public:
    void SetEnabled(bool) override {}
    std::int32_t GetValue() const override { return 1; }
    std::int32_t GetValueAt(double) const override { return 1; }
};

class TestLayer : public xLayerBase {
public:
    void SetEnabled(bool) override {}
    ImageBuffer GetLayer() const override { return ImageBuffer(); }
    ImageBuffer GetLayerAt(double) const override { return ImageBuffer(); }
    bool IsLayerSet() const override { return false; }
};

class TestColour : public xRGBABase {
public:
    void SetEnabled(bool) override {}
};

// Takes the common base, so one helper serves objects of different kinds and reads what code
// without the concrete type would see.
void ExpectEmptyIdentity(xParameterBase& parameter) {
    EXPECT_EQ(parameter.GetDefinition().name, "");
    EXPECT_EQ(parameter.GetDefinition().key, "");
    EXPECT_EQ(parameter.GetDefinition().id, 0);
}

TEST(TypedParameterBase, StartsWithTheEmptyDefinitionOfItsKind) {
    TestFloat value;
    ExpectEmptyIdentity(value);
    // The pointer form of dynamic_cast gives null for a wrong kind, and the ASSERT below then ends
    // the test before any field is read through it.
    const auto* f = dynamic_cast<const xFloatDef*>(&value.GetDefinition());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->default_value, 0.0);
    EXPECT_EQ(f->slider_min, kLowest);
    EXPECT_EQ(f->slider_max, kHighest);
    EXPECT_EQ(f->valid_min, kLowest);
    EXPECT_EQ(f->valid_max, kHighest);
    EXPECT_EQ(f->precision, 2);

    TestAngle angle;
    ExpectEmptyIdentity(angle);
    const auto* a = dynamic_cast<const xAngleDef*>(&angle.GetDefinition());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->default_value, 0.0);
    // Unlike the float, an unassigned angle has a narrow slider range, 0 to 360, while its valid
    // range still spans all finite doubles.
    EXPECT_EQ(a->slider_min, 0.0);
    EXPECT_EQ(a->slider_max, 360.0);
    EXPECT_EQ(a->valid_min, kLowest);
    EXPECT_EQ(a->valid_max, kHighest);
    EXPECT_EQ(a->precision, 2);

    TestChoice choice;
    ExpectEmptyIdentity(choice);
    const auto* c = dynamic_cast<const xChoiceDef*>(&choice.GetDefinition());
    ASSERT_NE(c, nullptr);
    // The default is 1 even while the list of entries is empty, so it does not have to name an
    // existing entry at this stage.
    EXPECT_EQ(c->default_value, 1);
    EXPECT_TRUE(c->entries.empty());

    TestGroup group;
    TestGroupEnd group_end;
    TestLayer layer;
    TestColour colour;
    ExpectEmptyIdentity(group);
    ExpectEmptyIdentity(layer);
    EXPECT_NE(dynamic_cast<const xGroupDef*>(&group.GetDefinition()), nullptr);
    EXPECT_NE(dynamic_cast<const xGroupEndDef*>(&group_end.GetDefinition()), nullptr);
    EXPECT_NE(dynamic_cast<const xLayerDef*>(&layer.GetDefinition()), nullptr);
    EXPECT_NE(dynamic_cast<const xRGBADef*>(&colour.GetDefinition()), nullptr);
}

// The owner builds a temporary definition and assigns it; GetDefinition then shows all of it.
TEST(TypedParameterBase, GetDefinitionShowsTheAssignedDefinition) {
    TestChoice show;
    // Assignment replaces the whole definition, so it has to come before the entries and the flag
    // are filled in; done later, it would wipe them out. The temporary is gone after this
    // statement, and the base keeps its own copy.
    show.Definition() = xChoiceDef("show", "", 1, 1);
    show.Definition().entries.push_back("selected footage");
    show.Definition().entries.push_back("selection only");
    show.Definition().supervised = true;

    xParameterBase& seen = show;
    EXPECT_EQ(seen.GetDefinition().key, "show");
    EXPECT_EQ(seen.GetDefinition().id, 1);
    EXPECT_TRUE(seen.GetDefinition().supervised);
    const auto* choice = dynamic_cast<const xChoiceDef*>(&seen.GetDefinition());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->entries.size(), 2u);
    // Compares addresses, not contents: GetDefinition() must refer to the object that Definition()
    // exposes, so that later edits are seen without another call to hand them over.
    EXPECT_EQ(&seen.GetDefinition(), static_cast<xParameterDef*>(&show.Definition()));
}

TEST(ParameterList, WalksItsEntriesInOrderWithoutOwningThem) {
    TestGroup group;
    TestFloat value;
    TestAngle angle;
    TestGroupEnd group_end;
    // Declared outside the inner scope so that the walked pointers can be compared after the list
    // has been destroyed.
    std::vector<xParameterBase*> walked;
    {
        xParameterList list;
        EXPECT_EQ(list.Count(), 0u);
        // Equal iterators let a range-based for over an empty list run zero times.
        EXPECT_EQ(list.begin(), list.end());
        list.Append(&group);
        list.Append(&value);
        list.Append(&angle);
        list.Append(&group_end);
        list.Append(&value);  // the list does not look at what it is given
        EXPECT_EQ(list.Count(), 5u);
        for (xParameterBase* entry : list) {
            walked.push_back(entry);
        }
    }
    // The float stands in second and in last place: a repeated pointer is a further entry, neither
    // merged nor moved.
    EXPECT_EQ(walked, (std::vector<xParameterBase*>{&group, &value, &angle, &group_end, &value}));
    // The objects outlive the list untouched.
    value.Definition().name = "still here";
    EXPECT_EQ(value.GetDefinition().name, "still here");
}

}  // namespace
