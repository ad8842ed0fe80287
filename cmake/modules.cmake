# The game code is one static library built from one object library per module, so a test
# of one module links only the modules it needs.
#
# Modules are layered, lowest first; each sees its own headers and those of the modules below
# it, never one above, so an include that points up fails to build.
set(LUMIVOR_MODULES platform common log resources levels game app)

# Only the platform seam talks to the system beyond SFML: X on Linux, Win32 on Windows.
if(WIN32)
  set(LUMIVOR_SYSTEM_LIBRARIES shell32)
else()
  set(LUMIVOR_SYSTEM_LIBRARIES X11::X11)
endif()

# stb reads an image's size from its header, so an oversized picture is refused before decoding.
if(NOT WIN32)
  find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
  find_library(STB_LIBRARY stb REQUIRED)
endif()

# What each module calls beyond the modules below it.
set(lumivor_uses_platform  ${LUMIVOR_SYSTEM_LIBRARIES})
set(lumivor_uses_common    sfml-system Threads::Threads)
set(lumivor_uses_log       Threads::Threads)
set(lumivor_uses_resources sfml-graphics sfml-audio sfml-system Threads::Threads ${STB_LIBRARY})
set(lumivor_uses_levels    sfml-graphics sfml-audio sfml-system)
set(lumivor_uses_game      sfml-graphics sfml-window sfml-audio sfml-system Threads::Threads)
set(lumivor_uses_app       sfml-graphics sfml-window sfml-audio sfml-system OpenAL::OpenAL Threads::Threads)

set(LUMIVOR_OBJECT_TARGETS "")
set(visible_modules "")
foreach(module IN LISTS LUMIVOR_MODULES)
  list(APPEND visible_modules ${module})
  # A folder of links to this module and the ones below: the module's only view of the sources.
  set(include_root ${CMAKE_BINARY_DIR}/module-includes/${module})
  file(REMOVE_RECURSE ${include_root})
  file(MAKE_DIRECTORY ${include_root})
  foreach(visible IN LISTS visible_modules)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${include_root}/${visible} SYMBOLIC)
  endforeach()

  file(GLOB_RECURSE module_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${module}/*.cpp)
  # Each system builds only its own side of the platform seam.
  if(WIN32)
    list(FILTER module_sources EXCLUDE REGEX "/platform/posix/")
  else()
    list(FILTER module_sources EXCLUDE REGEX "/platform/windows/")
  endif()
  if(module_sources)
    add_library(lumivor_${module} OBJECT ${module_sources})
    target_include_directories(lumivor_${module} PUBLIC ${include_root} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(lumivor_${module} PUBLIC ${lumivor_uses_${module}})
    list(APPEND LUMIVOR_OBJECT_TARGETS lumivor_${module})
  endif()
endforeach()
target_include_directories(lumivor_resources PRIVATE ${STB_INCLUDE_DIR})
# The sheet reader's header-only JSON parser: Debian's copy, kept apart from /usr/include for MinGW.
if(WIN32)
  target_include_directories(lumivor_resources PRIVATE ${LUMIVOR_CROSS_INCLUDE})
endif()
