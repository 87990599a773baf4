# purlex_version_resource(TARGET FILE_NAME DESCRIPTION [VFT_DLL]): gives a
# program (or library) a version resource with the project's version (the one
# source of it).
string(REPLACE "." "," PURLEX_VERSION_COMMAS "${PROJECT_VERSION}")
set(PURLEX_VERSION "${PROJECT_VERSION}")

function(purlex_version_resource target file_name description)
  set(PURLEX_FILE_NAME ${file_name})
  set(PURLEX_FILE_DESCRIPTION ${description})
  set(PURLEX_FILE_TYPE VFT_APP)
  if(ARGN)
    set(PURLEX_FILE_TYPE ${ARGN})
  endif()
  set(rc ${CMAKE_BINARY_DIR}/version/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/Version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
