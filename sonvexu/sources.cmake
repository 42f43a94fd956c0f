# Sources of the audio library, by folder (listed, never globbed).
set(SONVEXU_SOURCES
  src/builtin_factories.cpp

  src/core/clock.cpp
  src/core/interruptible_wait.cpp
  src/core/open_source.cpp
  src/core/ref_counted.cpp
  src/core/registry.cpp
  src/core/registry_exports.cpp
  src/core/thread_start.cpp
  src/core/uuid_text.cpp
  src/core/version.cpp

  src/streams/block_reading.cpp
  src/streams/mapped_file_stream.cpp
  src/streams/memory_file_stream.cpp
  src/streams/stdio_file_stream.cpp
  src/streams/stream_exports.cpp

  src/sources/audio_source_base.cpp
  src/sources/buffer_exports.cpp
  src/sources/buffer_source.cpp
  src/sources/convert_source.cpp
  src/sources/decode_whole.cpp
  src/sources/flac/flac_decoder.cpp
  src/sources/flac/flac_source.cpp
  src/sources/flac/flac_source_factory.cpp
  src/sources/memory_audio_buffer.cpp
  src/sources/ogg/ogg_length_scan.cpp
  src/sources/ogg/ogg_source.cpp
  src/sources/ogg/ogg_source_factory.cpp
  src/sources/wave/wave_source.cpp
  src/sources/wave/wave_source_factory.cpp

  src/output/manual_audio_output.cpp
  src/output/sdl_audio_output.cpp

  src/dsound/buffer_mixer.cpp
  src/dsound/decibel_gain.cpp
  src/dsound/secondary_buffer.cpp

  src/waveout/wave_out.cpp

  src/devices/device_options.cpp
  src/devices/multi_simple_sound.cpp
  src/devices/open_device.cpp
  src/devices/single_simple_sound.cpp
  src/devices/sound_exports.cpp
  src/devices/threaded_audio_device.cpp
  src/devices/null/null_device.cpp
  src/devices/null/null_device_factory.cpp
  src/devices/null/null_sound.cpp
  src/devices/directsound/direct_sound_device.cpp
  src/devices/directsound/direct_sound_device_factory.cpp
  src/devices/directsound/direct_sound_static_sound.cpp
  src/devices/directsound/direct_sound_stream_sound.cpp
  src/devices/directsound/level_conversion.cpp
  src/devices/directsound/output_device_choice.cpp
  src/devices/mixer/mixer_device.cpp
  src/devices/mixer/mixer_sound.cpp
  src/devices/winmm/win_mm_device.cpp
  src/devices/winmm/win_mm_device_factory.cpp
)
