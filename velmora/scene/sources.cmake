# Screens.
target_sources(velmora_core PRIVATE
)
