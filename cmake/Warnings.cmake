# Warnings for our own targets; third-party headers are included as system headers.
add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra)
