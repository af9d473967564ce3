/*
 * Checks the value types that describe an image: the defaults of an empty buffer, the shared
 * ownership of a colour format, the text a colour format writes, and how the layer map replaces
 * and misses keys. An image holds its pixel format descriptor by value, and the descriptor holds a
 * shared pointer, so copying an image adds an owner to the same colour format. The pixel pointers
 * are only compared here, so they may aim at plain local integers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "framework/color_format.h"
#include "framework/image_buffer.h"
#include "framework/layer_image_map.h"
#include "framework/pixel_format_descriptor.h"

namespace {

TEST(ImageBuffer, DefaultIsAnEmptyInvalidBufferOfSquarePixels) {
    ImageBuffer image;
    EXPECT_FALSE(image.valid);
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.pixel_aspect_ratio, 1.0);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.row_bytes, 0);
    EXPECT_EQ(image.bits_per_channel, 0u);
    EXPECT_EQ(image.format.format, nullptr);
    EXPECT_EQ(image.downsample_x, 0.0);
    EXPECT_EQ(image.downsample_y, 0.0);
}

TEST(PixelFormatDescriptor, CopiesShareOneColorFormatReleasedWithTheLastCopy) {
    // A weak pointer adds no owner itself, so its use count shows just the shared owners.
    std::weak_ptr<const ColorFormat> watch;
    {
        auto format = std::make_shared<RGBFormat>(1, 2, 3, 0);
        watch = format;
        PixelFormatDescriptor original(format, 4, 16, 8, 0, 32768.0);
        // Without this reset the local pointer would count as one more owner in the checks below.
        format.reset();
        ImageBuffer image;
        image.format = original;
        {
            PixelFormatDescriptor copy = original;
            EXPECT_EQ(copy.format.get(), original.format.get());
            EXPECT_EQ(copy.channel_count, 4u);
            EXPECT_EQ(copy.bits_per_channel, 16u);
            EXPECT_EQ(copy.bytes_per_pixel, 8u);
            EXPECT_EQ(copy.reserved, 0u);
            EXPECT_EQ(copy.white_value, 32768.0);
            // The three owners are original, image.format and copy.
            EXPECT_EQ(watch.use_count(), 3);
        }
        // By now copy has gone out of scope, so this leaves image.format as the sole owner;
        // image_copy then brings the count to two.
        original = PixelFormatDescriptor();
        EXPECT_FALSE(watch.expired()) << "the image's copy still holds the format";
        ImageBuffer image_copy = image;
        EXPECT_EQ(image_copy.format.format.get(), image.format.format.get());
        EXPECT_EQ(watch.use_count(), 2);
    }
    EXPECT_TRUE(watch.expired());
}

TEST(ColorFormat, DescribeWritesOneLineWithoutLineBreak) {
    struct Case {
        std::shared_ptr<const ColorFormat> format;
        std::string expected;
    };
    const Case cases[] = {
        {std::make_shared<RGBFormat>(1, 2, 3, 0), "    ColorFormat RGBA (1,2,3,0)"},
        {std::make_shared<RGBFormat>(2, 1, 0, 3), "    ColorFormat RGBA (2,1,0,3)"},
        {std::make_shared<GrayscaleFormat>(-1), "    ColorFormat Grayscale (-1)"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        out << "before:";
        c.format->Describe(out);
        EXPECT_EQ(out.str(), "before:" + c.expected) << "appends to what is in the stream";
    }
}

TEST(LayerImageMap, ASecondImageUnderTheSameKeyReplacesTheFirst) {
    // The two integers serve only as distinct addresses that tell the images apart.
    int first_pixels = 0;
    int second_pixels = 0;
    ImageBuffer first;
    first.data = &first_pixels;
    first.width = 10;
    first.valid = true;
    ImageBuffer second;
    second.data = &second_pixels;
    second.width = 20;
    second.valid = true;

    LayerImageMap map;
    map.Insert("alternative selection layer", first);
    map.Insert("alternative selection layer", second);

    EXPECT_EQ(map.Count(), 1u);
    ImageBuffer found = map.Lookup("alternative selection layer");
    EXPECT_EQ(found.data, &second_pixels);
    EXPECT_EQ(found.width, 20);
    EXPECT_TRUE(found.valid);
}

TEST(LayerImageMap, AnAbsentKeyYieldsAnInvalidImage) {
    ImageBuffer image;
    // The stored image is marked valid, so an invalid result can't have come from it.
    image.valid = true;
    LayerImageMap map;
    map.Insert("a layer", image);

    ImageBuffer missing = map.Lookup("another layer");
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_EQ(missing.pixel_aspect_ratio, 1.0);
    EXPECT_FALSE(LayerImageMap().Lookup("").valid);
}

}  // namespace
