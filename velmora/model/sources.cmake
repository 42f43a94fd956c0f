# Game model and script interface.
target_sources(velmora_core PRIVATE
  model/game_data.cpp
  model/game_data_bonuses.cpp
  model/game_data_cars.cpp
  model/game_data_effects.cpp
  model/game_data_hooks.cpp
  model/game_data_places.cpp
  model/game_data_race.cpp
  model/game_data_road.cpp
  model/game_data_speech.cpp
  model/game_data_station.cpp
  model/game_data_weather.cpp
  model/place_type.cpp
)
