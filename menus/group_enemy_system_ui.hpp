// The scene's banner overlay of enemy waves: a "warning" banner while the camera shows where the
// enemies are (waves and camera look points), and a "clean" banner once a wave is wiped out.
// One per scene, reached through Instance.
#pragma once
#include <set>
#include <string>

#include "contracts/wave_banner.hpp"
#include "runtime/core/component.hpp"
#include "runtime/reflect/component_class.hpp"

class GroupEnemySystemUI : public WaveBanner {
public:
    // The overlay of the current scene, registered when it starts; none once it is destroyed.
    static rt::Ref<GroupEnemySystemUI> Instance;

    rt::Ref<rt::GameObject> warning;
    rt::Ref<rt::GameObject> clean;

    void ShowWarning(bool show) override;
    // Shows the clean banner; both banners go 2 s later.
    void ShowClean() override;
    // Hides both banners.
    void DisableCo();

    void start() override;
    void onDestroy() override;

    static void describe(rt::ComponentClass<GroupEnemySystemUI>& c) {
        c.field("warning", &GroupEnemySystemUI::warning).field("clean", &GroupEnemySystemUI::clean);
        c.op("ShowWarning", &GroupEnemySystemUI::ShowWarning)
            .op("ShowClean", &GroupEnemySystemUI::ShowClean)
            .op("DisableCo", &GroupEnemySystemUI::DisableCo);
    }

private:
    // Sets a banner's activity; an empty banner field is reported once.
    void setBanner(rt::Ref<rt::GameObject>& banner, const char* field, bool show);

    std::set<std::string> warned_;
};
