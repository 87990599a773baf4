# PURLEX_VERSION ("2.4.3.1"): the program's version for the installer, the
# release files and their tests, read from the one place the build defines it.
set(purlex_identity ${PROJECT_SOURCE_DIR}/config/ProgramIdentity.h)
file(STRINGS ${purlex_identity} purlex_version_line REGEX "kProgramVersion\\[\\] = \"")
string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" PURLEX_VERSION "${purlex_version_line}")
if(NOT PURLEX_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "No version of the form 1.2.3.4 in ${purlex_identity}")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${purlex_identity})
