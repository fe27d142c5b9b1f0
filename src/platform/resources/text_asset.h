// A text or binary file of the resources folder (JSON, CSV, plain text, raw bytes).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace pm {

struct TextAsset
{
    std::string name;       // the file name without its extension
    std::string text;       // the file's bytes as they are
    std::string sourcePath; // the file it was read from

    std::span<const uint8_t> bytes() const
    {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

using TextAssetPtr = std::shared_ptr<const TextAsset>;

} // namespace pm
