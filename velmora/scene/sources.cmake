# Screens.
target_sources(velmora_core PRIVATE
  scene/level_editor_palette.cpp
  scene/level_editor_tools.cpp
  scene/menu_manager.cpp
  scene/menu_prototype.cpp
  scene/state_menu.cpp
)
