#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationTrack.h"
#include "engine/core/Asset.h"
#include "engine/core/reflection/Value.h"

namespace Engine {

// A call of a method by name at a moment of the clip, on the components of the animated object or
// of the object at `target` below it (a path of child names, as a track's).
struct AnimationEvent {
    double time = 0.0;
    std::string method;
    Value argument;
    std::string target;
};

// A keyframed animation: a length in seconds, whether it loops, tracks of animated properties and
// events. Plain data that scene documents fill and animator controllers share.
class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(double length, bool loop = false) : length_(length), loop_(loop) {}

    double Length() const { return length_; }
    // Negative lengths count as 0.
    void SetLength(double seconds) { length_ = seconds > 0.0 ? seconds : 0.0; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Adds a track; the reference stays valid until the next track is added.
    AnimationTrack& AddTrack(std::string target, AnimatedProperty property);
    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }

    // Adds an event in time order (after events of the same time).
    AnimationClip& AddEvent(double time, std::string method, Value argument = {}, std::string target = {});
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // The time within the clip that `playedTime` seconds of playback show: wrapped when the clip
    // loops, held at the end when it does not.
    double LocalTime(double playedTime) const;

    // Visits, in order, each event whose moment playback crosses going from `from` to `to`
    // seconds of playback (both measured from the start of the state, loops unwrapped): moments
    // after `from` up to and including `to`, and `from` itself when `includeFrom`; both ends are
    // taken a nanosecond late, so that a sum of frame lengths reaching a moment reaches it. A looping clip
    // crosses each event once per loop. The visitor returns false to stop.
    void VisitCrossedEvents(double from, double to, bool includeFrom,
                            const std::function<bool(const AnimationEvent&)>& visit) const;

private:
    double length_ = 1.0;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace Engine
