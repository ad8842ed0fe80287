# Debian's hardening for the programs a player installs: the flags
# `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives on Debian 12 (position-independent
# executables are already GCC's default there). Sanitizer builds keep their own instrumentation,
# and other compilers (clang's fuzzer) are left as they are; the MinGW cross build is below.
# ccache with a base_dir hands the compiler source paths relative to the build folder, so
# that relative form of the checkout is mapped too.
file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")
set(LUMIVOR_PREFIX_MAPS -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
if(source_from_build)
  list(PREPEND LUMIVOR_PREFIX_MAPS -ffile-prefix-map=${source_from_build}=.)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT LUMIVOR_SANITIZE)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  # glibc's checked functions need the optimiser; a Debug build would only warn.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  # No build folder or checkout path inside the programs, so two folders build the same bytes.
  # The build folder comes last: when it lies inside the checkout, its own mapping wins.
  add_compile_options(${LUMIVOR_PREFIX_MAPS})
endif()

# The MinGW cross build: the stack protector and _FORTIFY_SOURCE=2 (MinGW-w64's headers
# call GCC's libssp for both, linked statically with -static). Programs that repeat: no
# source or build path (the prefix maps), and no link time in the PE header.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT LUMIVOR_SANITIZE)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong -Wl,--no-insert-timestamp)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_compile_options(${LUMIVOR_PREFIX_MAPS})
endif()
