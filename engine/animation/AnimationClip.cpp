#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Loops a single frame may cover before the rest are skipped: a guard against clips so short
// that a long frame would otherwise spin here.
constexpr double kMaximumLoopsPerVisit = 1000.0;
// Playback time is a sum of frame lengths, which falls a hair short of a moment the frames reach
// exactly (60 frames of 1/60 s add up to a little under 1 s): the window of a visit is moved on by
// this much, so an event fires in the frame that reaches it, and still only once.
constexpr double kTimeTolerance = 1e-9;

bool InWindow(double moment, double from, double to, bool includeFrom) {
    return (moment > from + kTimeTolerance || (includeFrom && moment >= from)) &&
           moment <= to + kTimeTolerance;
}

}  // namespace

AnimationTrack& AnimationClip::AddTrack(std::string target, AnimatedProperty property) {
    AnimationTrack& track = tracks_.emplace_back();
    track.target = std::move(target);
    track.property = property;
    return track;
}

AnimationClip& AnimationClip::AddEvent(double time, std::string method, Value argument, std::string target) {
    const auto position = std::upper_bound(events_.begin(), events_.end(), time,
                                           [](double t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(position, AnimationEvent{time, std::move(method), std::move(argument), std::move(target)});
    return *this;
}

double AnimationClip::LocalTime(double playedTime) const {
    if (playedTime <= 0.0 || length_ <= 0.0) {
        return 0.0;
    }
    if (!loop_) {
        return std::min(playedTime, length_);
    }
    // With length 2, a played time of 5 shows 1, and exactly 4 shows 0, the start of the next
    // loop.
    return std::fmod(playedTime, length_);
}

void AnimationClip::VisitCrossedEvents(double from, double to, bool includeFrom,
                                       const std::function<bool(const AnimationEvent&)>& visit) const {
    if (events_.empty() || to < from) {
        return;
    }
    if (!loop_ || length_ <= 0.0) {
        for (const AnimationEvent& event : events_) {
            const double moment = std::clamp(event.time, 0.0, length_);
            if (InWindow(moment, from, to, includeFrom) && !visit(event)) {
                return;
            }
        }
        return;
    }
    // Each loop k shows event e at k * length + e.time; walk the loops the window touches.
    const double firstLoop = std::floor(from / length_) - 1.0;
    const double lastLoop =
        std::min(std::floor((to + kTimeTolerance) / length_), firstLoop + kMaximumLoopsPerVisit);
    for (double loop = std::max(firstLoop, 0.0); loop <= lastLoop; loop += 1.0) {
        for (const AnimationEvent& event : events_) {
            const double moment = loop * length_ + std::clamp(event.time, 0.0, length_);
            if (InWindow(moment, from, to, includeFrom) && !visit(event)) {
                return;
            }
        }
    }
}

}  // namespace Engine
