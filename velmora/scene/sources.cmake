# Screens.
target_sources(velmora_core PRIVATE
  scene/menu_manager.cpp
  scene/menu_prototype.cpp
  scene/state_menu.cpp
)
