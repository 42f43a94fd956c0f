# The Lua class registration (velmora/model's script-binding sources) is the slowest file of the
# game's build, half of it spent in the luabind and Boost headers: they are precompiled for those
# sources alone, as nothing else of the game includes them.
get_directory_property(velmora_binding_sources DIRECTORY velmora DEFINITION velmora_script_binding_sources)
target_precompile_headers(velmora_core PRIVATE <luabind/luabind.hpp> <luabind/exception_handler.hpp>)
get_target_property(velmora_other_sources velmora_core SOURCES)
list(REMOVE_ITEM velmora_other_sources ${velmora_binding_sources})
# Paths relative to the folder that listed them.
list(TRANSFORM velmora_binding_sources PREPEND ${PROJECT_SOURCE_DIR}/velmora/)
list(TRANSFORM velmora_other_sources PREPEND ${PROJECT_SOURCE_DIR}/velmora/)
set_source_files_properties(${velmora_other_sources} DIRECTORY velmora PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
# So ccache can cache the compilations that use it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_property(SOURCE ${velmora_binding_sources} DIRECTORY velmora APPEND PROPERTY COMPILE_OPTIONS -fpch-preprocess)
endif()
