# Application framework and services.
target_sources(velmora_core PRIVATE
  app/application.cpp
  app/buffered_file.cpp
  app/chunk_file.cpp
  app/csv_table.cpp
  app/file.cpp
  app/file_manager.cpp
  app/frame_timer.cpp
  app/game_config.cpp
  app/language_codes.cpp
  app/log.cpp
  app/mapped_file.cpp
  app/memory_file.cpp
  app/package.cpp
  app/package_format.cpp
  app/packed_file.cpp
  app/process.cpp
  app/process_manager.cpp
  app/property_file.cpp
  app/state_manager.cpp
  app/stopwatch.cpp
  app/user_folder.cpp
  app/win_file.cpp
)
