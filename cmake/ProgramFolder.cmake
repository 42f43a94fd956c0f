# The program folder (build/bin) holds what the game reads beside the program: the shipped
# "config.cfg" and "us.txt", written from their UTF-8 sources in data/defaults, and the data set
# data/ (without defaults/), copied on every build.
set(VELMORA_PROGRAM_FOLDER ${CMAKE_BINARY_DIR}/bin)
set(VELMORA_DATA_SOURCE ${CMAKE_SOURCE_DIR}/data)

set(shipped_defaults)
foreach(name config.cfg us.txt)
  add_custom_command(OUTPUT ${VELMORA_PROGRAM_FOLDER}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMORA_PROGRAM_FOLDER}
    COMMAND utf16_text ${VELMORA_DATA_SOURCE}/defaults/${name} ${VELMORA_PROGRAM_FOLDER}/${name}
    DEPENDS utf16_text ${VELMORA_DATA_SOURCE}/defaults/${name}
    COMMENT "Writing ${name} into the program folder"
    VERBATIM)
  list(APPEND shipped_defaults ${VELMORA_PROGRAM_FOLDER}/${name})
endforeach()
add_custom_target(shipped_defaults ALL DEPENDS ${shipped_defaults})

add_custom_target(program_data ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${VELMORA_DATA_SOURCE} -DDESTINATION=${VELMORA_PROGRAM_FOLDER}/data
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyData.cmake
  COMMENT "Copying data/ into the program folder"
  VERBATIM)

add_dependencies(Velmora shipped_defaults program_data)
