#pragma once

#include <string>
#include <utility>

namespace Engine {

// A loaded scene. The world owns one active scene at a time, plus the scene of the objects kept
// across scene changes.
class Scene {
public:
    explicit Scene(std::string name, bool keepsAcrossLoads = false)
        : name_(std::move(name)), keepsAcrossLoads_(keepsAcrossLoads) {}

    const std::string& Name() const { return name_; }
    bool KeepsAcrossLoads() const { return keepsAcrossLoads_; }

private:
    std::string name_;
    bool keepsAcrossLoads_;
};

}  // namespace Engine
