# Game model and script interface.
target_sources(velmora_core PRIVATE
  model/game_data.cpp
  model/game_data_hooks.cpp
  model/game_data_settings.cpp
  model/place_type.cpp
)
