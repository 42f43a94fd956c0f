# Compilations go through ccache when it is installed, so a fresh build folder (a CI run on a new
# clone, the sanitizer and fuzz builds) reuses what an earlier build on the same machine compiled.
# The cache lives in the user's cache folder, or where CCACHE_DIR names. Paths inside the source
# tree are hashed relative to it, so a clone in another folder finds the same entries.
find_program(VELMORA_CCACHE ccache)
if(VELMORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  if(DEFINED ENV{CCACHE_DIR})
    set(velmora_ccache_dir $ENV{CCACHE_DIR})
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(velmora_ccache_dir $ENV{XDG_CACHE_HOME}/velmora-ccache)
  else()
    set(velmora_ccache_dir $ENV{HOME}/.cache/velmora-ccache)
  endif()
  # The sloppiness lets it cache compilations that use a precompiled header.
  set(velmora_launcher ${CMAKE_COMMAND} -E env CCACHE_DIR=${velmora_ccache_dir}
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VELMORA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${velmora_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${velmora_launcher})
endif()
