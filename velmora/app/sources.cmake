# Application framework and services.
target_sources(velmora_core PRIVATE
  app/application.cpp
  app/frame_timer.cpp
  app/log.cpp
  app/process.cpp
  app/process_manager.cpp
  app/random.cpp
  app/sound_effects.cpp
  app/state_manager.cpp
  app/stopwatch.cpp
)
