#pragma once
// The buffers of an effect's layer parameters, by parameter key.

#include <map>
#include <string>

#include "framework/image_buffer.h"

class LayerImageMap {
public:
    // Inserts the image under key; an image already stored under that key is replaced.
    void Insert(const std::string& key, const ImageBuffer& image) { images_[key] = image; }

    // A copy of the image stored under key; an absent key yields a default image, not valid.
    ImageBuffer Lookup(const std::string& key) const {
        auto found = images_.find(key);
        return found == images_.end() ? ImageBuffer() : found->second;
    }

    std::size_t Count() const { return images_.size(); }

private:
    std::map<std::string, ImageBuffer> images_;
};
