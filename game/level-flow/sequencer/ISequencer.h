#pragma once

namespace Quorvel::Sequences {

// Something that runs a sequence of steps when asked.
class ISequencer {
public:
    ISequencer() = default;
    ISequencer(const ISequencer&) = delete;
    ISequencer& operator=(const ISequencer&) = delete;
    virtual ~ISequencer() = default;

    virtual void StartSequence() = 0;
};

}  // namespace Quorvel::Sequences
