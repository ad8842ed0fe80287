# GoogleTest for the Windows tests, built from the sources Debian's libgtest-dev ships.
find_path(LUMIVOR_GOOGLETEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH)
if(LUMIVOR_GOOGLETEST_SOURCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${LUMIVOR_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own GTest:: names, as the Linux build's find_package gives them.
else()
  set(LUMIVOR_BUILD_TESTS OFF)
endif()
