# PURLEX_VERSION ("2.4.3.1"): the program's version for the installer, the
# release files and their tests: the project's version, which the top-level
# CMakeLists.txt sets once.
set(PURLEX_VERSION ${PROJECT_VERSION})
