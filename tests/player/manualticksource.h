#pragma once

#include "player/ticksource.h"

// A clock the test moves by hand: fire() is one tick, when the clock runs.
class ManualTickSource : public TickSource {
public:
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void fire() {
        if (active_) tick();
    }

private:
    bool active_ = false;
};
