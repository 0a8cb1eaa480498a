#pragma once
// The battle's view with a queue of keys: each step of the battle holds the
// next frame's key, so the keys reach the choosers' and the waits' own frame
// loops too. With `Repeat` set, a spent queue goes on pressing that key every
// other frame; without it, a battle still waiting long after the keys ran out
// fails the test instead of hanging it.
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>

#include "battle/BattleShow.h"
#include "platform/InputState.h"

namespace zolmar::test {

class KeyedShow : public TBattleShow {
public:
    static constexpr int None = 0;

    explicit KeyedShow(platform::InputState& input) : input_(input) {}
    std::deque<int> Keys;
    int Repeat = None;
    std::set<int32_t> Aimed;  // the monsters the hand pointed at
    // Runs after every step, nested frame loops included.
    std::function<void()> Watch;

    // Each key pressed for one frame and let go the next.
    void Press(std::initializer_list<int> keys) {
        for (int key : keys) {
            Keys.push_back(key);
            Keys.push_back(None);
        }
    }
    void Step() override {
        TBattleShow::Step();
        if (Watch) Watch();
        input_.releaseAll();
        if (Keys.empty() && Repeat != None) Press({Repeat});
        if (Keys.empty()) {
            if (++idle_ > 300) throw std::runtime_error("the battle waits for keys that never come");
            return;
        }
        idle_ = 0;
        if (Keys.front() != None) input_.setKey(Keys.front(), true);
        Keys.pop_front();
    }
    void DrawWindows(TKestinBoard& board, int32_t selectingMonster) override {
        if (selectingMonster >= 0) Aimed.insert(selectingMonster);
        TBattleShow::DrawWindows(board, selectingMonster);
    }

private:
    platform::InputState& input_;
    int32_t idle_ = 0;
};

}  // namespace zolmar::test
