# What ties the layers together: the game application and its three states.
target_sources(velmora_core PRIVATE
  game/display_mode.cpp
  game/state_exit.cpp
  game/state_game.cpp
  game/state_game_input.cpp
  game/state_game_keys.cpp
  game/state_menu.cpp
  game/state_menu_text_input.cpp
  game/state_menu_widgets.cpp
  game/zor_app.cpp
  game/zor_app_screen.cpp
)
