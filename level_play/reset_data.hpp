// The reset and unlock-all buttons of the menu. Both reload the active scene in the background
// so that every screen shows the new progress, and play the click sound.
#pragma once
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class ResetData : public rt::Component {
public:
    // Deletes every stored key: the next start is a first run again.
    void Reset();
    // Opens every world and level (a developer and tester shortcut).
    void UnlockAll();

    void start() override;

    static void describe(rt::ComponentClass<ResetData>& c) {
        c.op("Reset", &ResetData::Reset).op("UnlockAll", &ResetData::UnlockAll);
    }

private:
    void reloadActiveScene();
    void click();
};
