/*
 * The latest awakened map holds Instance; destroying an older one leaves it set.
 */
#include "game_data/level_map_type.hpp"

rt::Ref<LevelMapType> LevelMapType::Instance;

void LevelMapType::awake() { Instance = this; }

void LevelMapType::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

RT_REGISTER_COMPONENT(LevelMapType);
