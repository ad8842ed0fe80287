# What the Windows build links: SFML built statically from the vendored source (with its
# bundled Windows dependencies), OpenAL Soft's import library and a few header-only libraries.
# SFML is built once into a cache folder named by the archive's checksum, so a changed
# archive can never reuse an old build and several build folders share one.

set(LUMIVOR_SFML_ARCHIVE ${CMAKE_SOURCE_DIR}/third_party/SFML-2.5.1-src.tar.gz)
set(LUMIVOR_SFML_SHA256 d0395f84ff5600d8488a5fb662d848f992d616fbe23dfd90e869924f87a73a23)
file(SHA256 ${LUMIVOR_SFML_ARCHIVE} sfml_archive_sha256)
if(NOT sfml_archive_sha256 STREQUAL LUMIVOR_SFML_SHA256)
  message(FATAL_ERROR "${LUMIVOR_SFML_ARCHIVE} has sha256 ${sfml_archive_sha256}, expected ${LUMIVOR_SFML_SHA256}")
endif()

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(sfml_cache_default $ENV{XDG_CACHE_HOME}/lumivor)
else()
  set(sfml_cache_default $ENV{HOME}/.cache/lumivor)
endif()
set(LUMIVOR_SFML_CACHE ${sfml_cache_default} CACHE PATH "Folder holding SFML builds for Windows, one per archive checksum")
string(SUBSTRING ${LUMIVOR_SFML_SHA256} 0 16 sfml_key)
set(LUMIVOR_SFML_ROOT ${LUMIVOR_SFML_CACHE}/sfml-2.5.1-mingw64-${sfml_key})

function(lumivor_build_sfml root)
  set(work ${root}.work)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  message(STATUS "Building SFML 2.5.1 for Windows into ${root} (once per archive checksum)")
  file(ARCHIVE_EXTRACT INPUT ${LUMIVOR_SFML_ARCHIVE} DESTINATION ${work})
  set(source ${work}/SFML-2.5.1)
  set(launcher "")
  if(CCACHE_PROGRAM)
    set(launcher -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE_PROGRAM} -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
  endif()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  # CMake's OpenAL finder does not match MinGW's libopenal32.a, so it is named here.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source} -B ${work}/build -G "${CMAKE_GENERATOR}" -Wno-dev
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
            -DBUILD_SHARED_LIBS=OFF -DSFML_USE_STATIC_STD_LIBS=ON -DSFML_BUILD_NETWORK=OFF
            -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
            -DOPENAL_LIBRARY=${source}/extlibs/libs-mingw/x64/libopenal32.a
            -DCMAKE_INSTALL_PREFIX=${work}/install ${launcher}
    RESULT_VARIABLE failed OUTPUT_QUIET)
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build -j ${jobs} RESULT_VARIABLE failed OUTPUT_QUIET)
  endif()
  if(NOT failed)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${work}/build RESULT_VARIABLE failed OUTPUT_QUIET)
  endif()
  if(failed)
    message(FATAL_ERROR "Building SFML for Windows failed; its build is kept in ${work}")
  endif()
  # Headers of the bundled dependencies that the game includes directly (stb_image).
  file(COPY ${source}/extlibs/headers/stb_image DESTINATION ${work}/install/include)
  # The finished build appears in one rename, so an interrupted build is never taken as done.
  file(RENAME ${work}/install ${root})
  file(REMOVE_RECURSE ${work})
endfunction()

file(MAKE_DIRECTORY ${LUMIVOR_SFML_CACHE})
file(LOCK ${LUMIVOR_SFML_CACHE}/sfml.lock GUARD FILE TIMEOUT 3600)
if(NOT EXISTS ${LUMIVOR_SFML_ROOT}/lib/cmake/SFML/SFMLConfig.cmake)
  lumivor_build_sfml(${LUMIVOR_SFML_ROOT})
endif()
file(LOCK ${LUMIVOR_SFML_CACHE}/sfml.lock RELEASE)

set(SFML_STATIC_LIBRARIES TRUE)
find_package(SFML 2.5 COMPONENTS graphics window audio system REQUIRED
             CONFIG PATHS ${LUMIVOR_SFML_ROOT}/lib/cmake/SFML NO_DEFAULT_PATH)
# SFML names the library "OpenGL32", which a case-sensitive file system does not find.
set_property(TARGET OpenGL PROPERTY INTERFACE_LINK_LIBRARIES opengl32)

# SFML's audio uses OpenAL Soft through its import library; the DLL ships beside the programs.
set(LUMIVOR_OPENAL_DLL ${LUMIVOR_SFML_ROOT}/bin/openal32.dll)
add_library(OpenAL::OpenAL STATIC IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES IMPORTED_LOCATION ${LUMIVOR_SFML_ROOT}/lib/libopenal32.a)

# Header-only libraries come from Debian's packages (the same versions as the Linux build),
# copied into a folder of their own: the MinGW compiler must never see /usr/include itself.
set(LUMIVOR_CROSS_INCLUDE ${CMAKE_BINARY_DIR}/cross-include)
find_file(LUMIVOR_PICOJSON picojson.h PATHS /usr/include NO_DEFAULT_PATH REQUIRED)
find_path(LUMIVOR_AL_HEADERS AL/alext.h PATHS /usr/include NO_DEFAULT_PATH REQUIRED)
file(COPY ${LUMIVOR_PICOJSON} DESTINATION ${LUMIVOR_CROSS_INCLUDE})
file(COPY ${LUMIVOR_AL_HEADERS}/AL DESTINATION ${LUMIVOR_CROSS_INCLUDE})
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${LUMIVOR_CROSS_INCLUDE})
# stb_image's functions are already compiled into SFML's graphics library.
set(STB_INCLUDE_DIR ${LUMIVOR_SFML_ROOT}/include/stb_image)
set(STB_LIBRARY "")
