#pragma once

#include <string>
#include <utility>

#include "engine/core/Asset.h"

namespace Engine {

// A text file of the content folder (the translation table, for one), as UTF-8.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace Engine
