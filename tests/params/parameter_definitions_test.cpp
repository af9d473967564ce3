/*
 * Pins down what the parameter definitions store, so that the argument order of each kind, the
 * fallback from key to name and the starting flags cannot shift unnoticed. The tests build
 * definitions on the stack and read their public fields back; they share nothing but two
 * constants. Copying and assigning are covered too, since a definition can hold a list of strings
 * and flags that are set after construction. The last test checks the class relations that dynamic
 * casts from the common base depend on.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "params/parameter_definitions.h"

namespace {

// The most negative finite double; numeric_limits::min() would be the smallest positive normal one
// instead.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();

TEST(ParameterDefinition, AnEmptyKeyTakesTheName) {
    struct Case {
        std::string name;
        std::string key;
        std::string expected_key;
    };
    // The fallback applies only to an empty key and only in one direction: "hue start" without a
    // key gets the key "hue start", "-> Hue..." keeps its own "hue group", and an empty name stays
    // empty beside "only a key".
    const Case cases[] = {
        {"hue start", "", "hue start"},
        {"-> Hue...", "hue group", "hue group"},
        {"", "", ""},  // a group end
        {"", "only a key", "only a key"},
    };
    for (const Case& c : cases) {
        xParameterDef definition(c.name, c.key, 7);
        EXPECT_EQ(definition.key, c.expected_key) << c.name;
        EXPECT_EQ(definition.name, c.name);
        EXPECT_EQ(definition.id, 7);
    }
    xGroupEndDef group_end("", "", 9);
    EXPECT_EQ(group_end.name, "");
    EXPECT_EQ(group_end.key, "");
}

// None of these flags is passed to the constructor, so an owner that wants another value has to
// set the field afterwards.
TEST(ParameterDefinition, StartsAnimatableUnsupervisedRegisteredCollapsedAndEnabled) {
    xGroupDef definition("-> Lightness...", "lightness group", 3);
    EXPECT_TRUE(definition.animatable);
    EXPECT_FALSE(definition.supervised);
    EXPECT_FALSE(definition.internal);
    EXPECT_TRUE(definition.start_collapsed);
    EXPECT_TRUE(definition.enabled);
}

TEST(ParameterDefinition, FloatAndAngleTakeTheSliderRangeBeforeTheValidRange) {
    // The first pair after the default is the slider's, 0 to 255, and the second is the valid
    // range. With the pairs exchanged, slider_min would read kLowest instead of 0.
    xFloatDef value("lightness start", "", 4, 255.0, 0.0, 255.0, kLowest, kHighest, 3);
    EXPECT_EQ(value.default_value, 255.0);
    EXPECT_EQ(value.slider_min, 0.0);
    EXPECT_EQ(value.slider_max, 255.0);
    EXPECT_EQ(value.valid_min, kLowest);
    EXPECT_EQ(value.valid_max, kHighest);
    EXPECT_EQ(value.precision, 3);

    // Six distinct values, so that any two exchanged arguments show.
    xAngleDef angle("hue offset", "", 15, 1.0, 2.0, 3.0, 4.0, 5.0, 6);
    // The default 1 lies below both ranges, 2 to 3 and 4 to 5, and still comes back as 1: the
    // constructor stores its arguments without clamping them.
    EXPECT_EQ(angle.default_value, 1.0);
    EXPECT_EQ(angle.slider_min, 2.0);
    EXPECT_EQ(angle.slider_max, 3.0);
    EXPECT_EQ(angle.valid_min, 4.0);
    EXPECT_EQ(angle.valid_max, 5.0);
    EXPECT_EQ(angle.precision, 6);
}

TEST(ParameterDefinition, OtherKindsKeepTheirArgumentsInFieldOrder) {
    // The integer slider takes its valid range first, the reverse of the float and angle kinds:
    // after the default 1 come the valid limits 2 and 3, then the slider limits 4 and 5. Arguments
    // copied over from a float definition would compile and land in the wrong fields.
    xIntSliderDef slider("count", "", 1, 1, 2, 3, 4, 5);
    EXPECT_EQ(slider.default_value, 1);
    EXPECT_EQ(slider.valid_min, 2);
    EXPECT_EQ(slider.valid_max, 3);
    EXPECT_EQ(slider.slider_min, 4);
    EXPECT_EQ(slider.slider_max, 5);

    xRGBADef colour("colour", "", 2, 0.1, 0.2, 0.3, 0.4, 7);
    // Exact comparison works because the stored value must equal the double literal; a field
    // narrowed to float would no longer equal 0.1.
    EXPECT_EQ(colour.red_default, 0.1);
    EXPECT_EQ(colour.green_default, 0.2);
    EXPECT_EQ(colour.blue_default, 0.3);
    EXPECT_EQ(colour.alpha_default, 0.4);
    EXPECT_EQ(colour.alpha_id, 7);

    xPoint2dDef point("centre", "", 3, 0.25, 0.75, true);
    EXPECT_EQ(point.x_default, 0.25);
    EXPECT_EQ(point.y_default, 0.75);
    EXPECT_TRUE(point.restrict_to_bounds);

    EXPECT_TRUE(xCheckboxDef("on", "", 4, true).default_value);
}

TEST(ParameterDefinition, ACopiedChoiceHasItsOwnEntries) {
    xChoiceDef source("show", "", 1, 2);
    source.entries.push_back("selected footage");
    source.entries.push_back("selection only");

    // Copy construction and assignment are separate paths, so each gets its own object and its own
    // change to the entries.
    xChoiceDef copy = source;
    copy.entries.push_back("third");
    // Starts with another name, id and default, so the checks below pass only if assignment
    // replaces them: the default goes from 1 to 2 and the key from empty to "show", which the
    // source had taken from its name.
    xChoiceDef assigned("", "", 0, 1);
    assigned = source;
    assigned.entries[0] = "changed";

    // Entries shared between the objects would show up here as a "third" element or as "changed"
    // in first place.
    EXPECT_EQ(source.entries, (std::vector<std::string>{"selected footage", "selection only"}));
    EXPECT_EQ(copy.entries.size(), 3u);
    EXPECT_EQ(assigned.entries[1], "selection only");
    EXPECT_EQ(assigned.default_value, 2);
    EXPECT_EQ(assigned.key, "show");
}

TEST(ParameterDefinition, AssignmentCopiesTheFlags) {
    xFloatDef built("hue soften", "", 14, 0.0, 0.0, 3.0, 0.0, kHighest, 3);
    // Each flag gets the opposite of its starting value, so one that assignment left out would
    // keep its default in the target and fail below.
    built.animatable = false;
    built.supervised = true;
    built.internal = true;
    built.start_collapsed = false;
    built.enabled = false;

    xFloatDef target("", "", 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
    target = built;
    EXPECT_FALSE(target.animatable);
    EXPECT_TRUE(target.supervised);
    EXPECT_TRUE(target.internal);
    EXPECT_FALSE(target.start_collapsed);
    EXPECT_FALSE(target.enabled);
    EXPECT_EQ(target.name, "hue soften");
    EXPECT_EQ(target.id, 14);
    EXPECT_EQ(target.slider_max, 3.0);
    EXPECT_EQ(target.valid_max, kHighest);
}

// Registration tells the kinds apart by dynamic cast: no kind may pass for another.
TEST(ParameterDefinition, EachKindIsFoundOnlyAsItself) {
    xGroupDef group("g", "", 1);
    xGroupEndDef group_end("", "", 2);
    xFloatDef value("f", "", 3, 0, 0, 1, 0, 1, 2);
    xAngleDef angle("a", "", 4, 0, 0, 360, 0, 1, 2);
    xChoiceDef choice("c", "", 5, 1);
    xLayerDef layer("l", "", 6);
    xRGBADef colour("r", "", 7, 0, 0, 0, 1, 0);
    xIntSliderDef slider("i", "", 8, 0, 0, 1, 0, 1);
    xCheckboxDef checkbox("b", "", 9, false);
    xPoint2dDef point("p", "", 10, 0.5, 0.5, false);
    // The base pointers hide the static type, so the casts below have only the run-time type to go
    // by.
    const xParameterDef* all[] = {&group,  &choice, &value,    &angle, &layer,
                                  &colour, &slider, &checkbox, &point, &group_end};
    for (const xParameterDef* d : all) {
        // Each cast that succeeds adds one. A kind derived from another listed kind would count 2.
        int kinds = (dynamic_cast<const xGroupDef*>(d) != nullptr) +
                    (dynamic_cast<const xGroupEndDef*>(d) != nullptr) +
                    (dynamic_cast<const xFloatDef*>(d) != nullptr) +
                    (dynamic_cast<const xAngleDef*>(d) != nullptr) +
                    (dynamic_cast<const xChoiceDef*>(d) != nullptr) +
                    (dynamic_cast<const xLayerDef*>(d) != nullptr) +
                    (dynamic_cast<const xRGBADef*>(d) != nullptr) +
                    (dynamic_cast<const xIntSliderDef*>(d) != nullptr) +
                    (dynamic_cast<const xCheckboxDef*>(d) != nullptr) +
                    (dynamic_cast<const xPoint2dDef*>(d) != nullptr);
        EXPECT_EQ(kinds, 1) << d->name;
    }
    // Float and angle carry the same set of fields, which makes deriving one from the other
    // tempting. An angle class built on the float class would make this cast succeed, and code
    // that looks for floats first would take angles for floats.
    EXPECT_EQ(dynamic_cast<const xFloatDef*>(static_cast<const xParameterDef*>(&angle)), nullptr);
}

}  // namespace
