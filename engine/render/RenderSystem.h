#pragma once

#include <memory>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Hands the world's draw list to the platform's renderer once per frame, in the render phase.
// Without a renderer (headless runs, tests) nothing is built.
class RenderSystem final : public System {
public:
    // After the other services, so what they change in the render phase is drawn.
    static constexpr int kOrder = 1000;

    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    static RenderSystem& Of(World& world);
    int Order() const override { return kOrder; }

    void SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }
    Renderer* GetRenderer() const { return renderer_.get(); }

    // The main camera's view and the visible sprites and lines in draw order (also for tools
    // that draw a frame themselves).
    DrawList BuildDrawList() const;
    void Render() override;

private:
    World* world_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace Engine
