#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Tintable.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {

// Something tinted, as a sprite renderer would be.
class TestTint : public Component, public Tintable {
public:
    Color tint = Color::White();
    Color GetTint() const override { return tint; }
    void SetTint(Color color) override { tint = color; }
};

// Receives animation events by name and notes each as "method@frame" (with the argument, if any).
class EventLog : public Component {
public:
    std::vector<std::string> calls;
    std::function<void()> onHit;

    void Hit() {
        Note("Hit");
        if (onHit) {
            const auto callback = onHit;  // the callback may destroy this component
            callback();
        }
    }
    void Say(const std::string& word) { Note("Say:" + word); }

private:
    void Note(const std::string& what) {
        calls.push_back(what + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
};

// A world of frames of a quarter second (exact in binary, so key and event times fall on frames)
// with an animated object "Cup".
class AnimationFixture : public ::testing::Test {
protected:
    TestWorld test{0.25};
    World& world = test.GetWorld();
    SceneObject& cup = world.CreateObject("Cup");
    Animator& animator = cup.AddComponent<Animator>();

    // A controller of one state playing the clip.
    static std::shared_ptr<AnimatorController> Playing(std::shared_ptr<const AnimationClip> clip) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Main", std::move(clip));
        return controller;
    }
};

}  // namespace Engine::Testing
