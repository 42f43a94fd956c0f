# Every outside library is found here once and handed out as an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(LUABIND REQUIRED IMPORTED_TARGET luabind)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(FLAC REQUIRED IMPORTED_TARGET flac)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile ogg vorbis)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl egl)

# Loki ships a plain library and headers without a pkg-config file.
find_path(LOKI_INCLUDE_DIR loki/Singleton.h REQUIRED)
find_library(LOKI_LIBRARY NAMES loki REQUIRED)
add_library(dep_loki INTERFACE)
target_include_directories(dep_loki SYSTEM INTERFACE ${LOKI_INCLUDE_DIR})
target_link_libraries(dep_loki INTERFACE ${LOKI_LIBRARY})

# luabind only links when compiled with these two definitions.
add_library(dep_luabind INTERFACE)
target_link_libraries(dep_luabind INTERFACE PkgConfig::LUABIND PkgConfig::LUA)
target_compile_definitions(dep_luabind INTERFACE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)
