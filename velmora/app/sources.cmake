# Application framework and services.
target_sources(velmora_core PRIVATE
  app/engine_pointers.cpp
  app/frame_timer.cpp
  app/log.cpp
  app/random.cpp
  app/stopwatch.cpp
  app/texture_ref.cpp

  app/files/buffered_file.cpp
  app/files/chunk_file.cpp
  app/files/csv_table.cpp
  app/files/disk_file.cpp
  app/files/file.cpp
  app/files/file_manager.cpp
  app/files/mapped_file.cpp
  app/files/memory_file.cpp
  app/files/package.cpp
  app/files/package_format.cpp
  app/files/packed_file.cpp
  app/files/property_file.cpp
  app/files/saved_file.cpp
  app/files/user_folder.cpp
  app/files/win_file.cpp
  app/files/xml_writer.cpp

  app/script/lua_protected_call.cpp
  app/script/lua_wrapped_function.cpp
  app/script/pattern_cost.cpp
  app/script/script_allocator.cpp
  app/script/script_binding_guard.cpp
  app/script/script_call_budget.cpp
  app/script/script_call_limits.cpp
  app/script/script_globals.cpp
  app/script/script_hash_guard.cpp
  app/script/script_host.cpp
  app/script/script_metatable_guard.cpp
  app/script/script_print.cpp
  app/script/script_sandbox.cpp
  app/script/script_table_functions.cpp

  app/audio/audio_players.cpp
  app/audio/avi_source.cpp
  app/audio/file_stream_wrapper.cpp
  app/audio/mersenne_twister.cpp
  app/audio/music_player.cpp
  app/audio/sound_effects.cpp
  app/audio/sound_manager.cpp
  app/audio/sound_manager_load.cpp
  app/audio/sound_manager_lookup.cpp

  app/video/avi_texture_player.cpp
  app/video/cutscene_player.cpp

  app/loop/application.cpp
  app/loop/cursor_sync.cpp
  app/loop/frame_pacer.cpp
  app/loop/input_process.cpp
  app/loop/input_script.cpp
  app/loop/process.cpp
  app/loop/process_manager.cpp
  app/loop/state_manager.cpp

  app/ui/composed_line.cpp
  app/ui/cursor_manager.cpp
  app/ui/game_fonts.cpp
  app/ui/gui_vocabulary.cpp
  app/ui/loading_screen.cpp
  app/ui/page_descriptor.cpp
  app/ui/page_descriptor_reader.cpp
  app/ui/page_descriptor_writer.cpp
  app/ui/page_manager.cpp
  app/ui/page_manager_drawing.cpp
  app/ui/picture_decoder.cpp
  app/ui/picture_file.cpp
  app/ui/picture_texture.cpp
  app/ui/typewriter_text.cpp

  app/settings/game_config.cpp
  app/settings/language_codes.cpp
  app/settings/language_tables.cpp
)
