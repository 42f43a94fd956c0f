# Game model and script interface.
target_sources(velmora_core PRIVATE
  model/place_type.cpp
)
