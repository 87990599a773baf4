# purlex_version_resource(TARGET FILE_NAME DESCRIPTION): gives a program a
# version resource with the version of config/ProgramIdentity.h.
file(STRINGS ${PROJECT_SOURCE_DIR}/config/ProgramIdentity.h purlex_version_line REGEX "kProgramVersion\\[\\] = ")
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+" PURLEX_VERSION "${purlex_version_line}")
string(REPLACE "." "," PURLEX_VERSION_COMMAS "${PURLEX_VERSION}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/config/ProgramIdentity.h)

function(purlex_version_resource target file_name description)
  set(PURLEX_FILE_NAME ${file_name})
  set(PURLEX_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/version/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
