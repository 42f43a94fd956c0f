// The engine library's translation units are listed in vantoru/CMakeLists.txt.
