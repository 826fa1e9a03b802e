/*
 * Builds the heart row once at start from the player's maximum health, then recolours it whenever
 * the player's health event fires. It reads Player::Instance, so the player must have awakened
 * before.
 */
#include "player/health_bar.hpp"

#include "player/player.hpp"
#include "runtime/core/engine.hpp"
#include "runtime/ui/rect_transform.hpp"

void HealthBar::start() {
    if (!healthIcon) {
        log().error("HealthBar on '" + gameObject().path() + "', field 'healthIcon': none; no hearts are shown");
        return;
    }
    hearthIcons.clear();
    if (rt::UiImage* first = healthIcon->getComponent<rt::UiImage>()) hearthIcons.push_back(first);
    const Player* player = Player::Instance.get();
    const int hearts = player ? player->maxHealth : 0;
    const rt::RectTransform* rect = healthIcon->getComponent<rt::RectTransform>();
    for (int i = 1; i < hearts; ++i) {
        rt::GameObject* copy = engine().instantiate(*healthIcon, std::nullopt, std::nullopt, &transform());
        if (!copy) continue;
        // Spaced by the icon's width: with the first at x 20 and a width of 40, the next two stand
        // at 60 and 100.
        if (rect)
            if (rt::RectTransform* r = copy->getComponent<rt::RectTransform>())
                r->anchoredPosition.x = rect->anchoredPosition.x + static_cast<float>(i) * rect->sizeDelta.x;
        if (rt::UiImage* image = copy->getComponent<rt::UiImage>()) hearthIcons.push_back(image);
    }
    // The listener holds a reference that reads as none after destruction, so a late event does
    // nothing.
    rt::Ref<HealthBar> self = this;
    listener_ = Player::healthChangeEvent.add([self](int health) {
        if (self) self->onHealthChange(health);
    });
}

void HealthBar::onHealthChange(int health) {
    for (std::size_t i = 0; i < hearthIcons.size(); ++i)
        if (rt::UiImage* icon = hearthIcons[i].get())
            icon->color = static_cast<int>(i) < health ? rt::Color::white() : rt::Color{0, 0, 0, 1};
}

void HealthBar::onDestroy() {
    if (listener_) Player::healthChangeEvent.remove(listener_);
}

RT_REGISTER_COMPONENT(HealthBar);
