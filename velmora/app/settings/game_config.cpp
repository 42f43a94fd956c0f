/*
 * A Loki static singleton gives Instance the same GameConfig on every call.
 */
#include "app/settings/game_config.h"

#include <loki/Singleton.h>

namespace {

using GameConfigSingleton = Loki::SingletonHolder<GameConfig, Loki::CreateStatic, Loki::DefaultLifetime>;

}  // namespace

GameConfig& GameConfig::Instance() { return GameConfigSingleton::Instance(); }
