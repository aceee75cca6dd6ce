#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestFinger.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"
#include "game/meta/AudioManager.h"

namespace GameTesting {

// A test world with a camera (1 world unit = 192 pixels of a 1080 x 1920 screen, the origin at
// the screen's middle) and helpers that press, move and release the first finger at world points,
// so that presses go through the engine's routing to colliders and gesture selectables.
class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        Engine::Input::Of(world).SetScreenSize({1080, 1920});
        world.CreateObject("Camera").AddComponent<Engine::Camera>().halfHeight = 5.0f;
    }

    Engine::Vector2 Screen(Engine::Vector3 point) const { return finger.Screen(point); }
    void Press(Engine::Vector3 at) { finger.Press(at); }
    void Move(Engine::Vector3 to) { finger.Move(to); }
    void Release(Engine::Vector3 at) { finger.Release(at); }
    void Tap(const Engine::SceneObject& object) { finger.Tap(object); }
    // Picks the object up at its position, carries it to `to` (letting physics see it there) and
    // lets go.
    void Drag(const Engine::SceneObject& object, Engine::Vector3 to) {
        Press(object.GetTransform().Position());
        Move(to);
        test.Step(2);
        Release(to);
    }

    // An object with a 1 x 1 box collider.
    Engine::SceneObject& Box(const std::string& name, Engine::Vector3 at, bool trigger = false) {
        Engine::SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = {1, 1};
        box.isTrigger = trigger;
        return object;
    }
    // A UI panel over the whole screen, as a button would be.
    Engine::SceneObject& Overlay() {
        Engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& panel = world.CreateObject("Button", &canvas.GetTransform());
        panel.AddComponent<Engine::UiElement>().SetSizeDelta({1080, 1920});
        panel.AddComponent<Engine::Image>();
        return canvas;
    }
    // An animator whose controller knows the answers' triggers and the scratch amount.
    static Engine::Animator& AnswerAnimator(Engine::SceneObject& object) {
        static const auto controller = [] {
            auto made = std::make_shared<Engine::AnimatorController>();
            made->AddTrigger("right").AddTrigger("wrong").AddFloat("scratch").AddState("Idle");
            return made;
        }();
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.controller = controller;
        return animator;
    }
    // The sounds of a level, each list one clip of 2 s; correct and wrong share the effects source.
    Audio::AudioManager& Sounds() {
        Engine::SceneObject& object = world.CreateObject("Audio");
        auto& audio = object.AddComponent<Audio::AudioManager>();
        audio.musicAudioSource = &object.AddComponent<Engine::AudioSource>();
        effects = &object.AddComponent<Engine::AudioSource>();
        audio.sfxAudioSource = effects;
        audio.sfxSecondaryAS = &object.AddComponent<Engine::AudioSource>();
        audio.musicClips = {Engine::AudioClip::Tone(2.0)};
        audio.correctClips = {Engine::AudioClip::Tone(2.0, 880)};
        audio.wrongClips = {Engine::AudioClip::Tone(2.0, 220)};
        audio.winClips = {Engine::AudioClip::Tone(2.0, 660)};
        return audio;
    }
    // Whether the effects source plays the first clip of the list now.
    bool EffectPlaying(const Audio::AudioManager::ClipList& clips) const {
        return effects != nullptr && effects->IsPlaying() && effects->clip == clips.front();
    }

    // What the test's listeners saw; declared before the world, which may still report while it
    // is torn down.
    std::vector<std::string> journal;
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Engine::Testing::TestFinger finger{test};
    Engine::AudioSource* effects = nullptr;
};

}  // namespace GameTesting
