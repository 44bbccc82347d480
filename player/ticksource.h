#pragma once

#include <QTimer>
#include <functional>

// The clock of a tool that polls the player. The program uses TimerTickSource; tests
// hand in a source they fire themselves, so a rule of 26 one-second ticks runs at once.
class TickSource {
public:
    virtual ~TickSource() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // Called on every tick.
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void tick() {
        if (handler_) handler_();
    }

private:
    std::function<void()> handler_;
};

// Ticks every intervalMs milliseconds from the event loop.
class TimerTickSource : public TickSource {
public:
    explicit TimerTickSource(int intervalMs);

    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};
