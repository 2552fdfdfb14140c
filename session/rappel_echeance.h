#pragma once
#include <functional>
#include <utility>

// What a timer calls when its time comes, shared by the timer kinds of the schedule.
class Rappel_echeance {
public:
    void sur_echeance(std::function<void()> action) { action_ = std::move(action); }

protected:
    Rappel_echeance() = default;
    ~Rappel_echeance() = default;
    void echeance() {
        if (action_)
            action_();
    }

private:
    std::function<void()> action_;
};
