# Screens.
target_sources(velmora_core PRIVATE
  scene/draw_functions.cpp
  scene/menu_build.cpp
  scene/menu_effects.cpp
  scene/menu_file_dialog.cpp
  scene/menu_floor.cpp
  scene/menu_help.cpp
  scene/menu_high.cpp
  scene/menu_manager.cpp
  scene/menu_manager_update.cpp
  scene/menu_options.cpp
  scene/menu_over.cpp
  scene/menu_overlux.cpp
  scene/menu_prototype.cpp
  scene/menu_start.cpp
  scene/menu_start_awards.cpp
  scene/menu_start_profiles.cpp
  scene/menu_start_traffic.cpp
  scene/menu_straf.cpp
  scene/menu_submenu.cpp
  scene/menu_task.cpp
  scene/menu_transport.cpp
  scene/menu_widgets.cpp
  scene/state_exit.cpp
  scene/state_menu.cpp
  scene/state_menu_text_input.cpp
)
