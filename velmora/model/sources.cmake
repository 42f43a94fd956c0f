# Game model and script interface.
target_sources(velmora_core PRIVATE
  model/game_clock.cpp
  model/game_data.cpp
  model/game_data_bonuses.cpp
  model/game_data_cars.cpp
  model/game_data_editor.cpp
  model/game_data_effects.cpp
  model/game_data_hooks.cpp
  model/game_data_level_files.cpp
  model/game_data_places.cpp
  model/game_data_race.cpp
  model/game_data_road.cpp
  model/game_data_profiles.cpp
  model/game_data_save_files.cpp
  model/game_data_settings.cpp
  model/game_data_speech.cpp
  model/game_data_station.cpp
  model/game_data_station_save.cpp
  model/game_data_text_wrap.cpp
  model/game_data_texts.cpp
  model/game_data_weather.cpp
  model/highscore_table.cpp
  model/level_editor_export.cpp
  model/place_type.cpp
  model/screenshot_capture.cpp
  model/settings_reader.cpp
  model/script_error.cpp
  model/story.cpp
  model/story_cars.cpp
  model/story_effects.cpp
  model/story_flags_level.cpp
  model/story_money_messages.cpp
  model/story_race_audio.cpp
  model/story_road.cpp
  model/story_station.cpp
)

# The sources that bind game classes to Lua through luabind.
set(velmora_script_binding_sources
  model/story_binding.cpp
)
target_sources(velmora_core PRIVATE ${velmora_script_binding_sources})
