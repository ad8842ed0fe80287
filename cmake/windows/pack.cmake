# cmake -P script: packs the staged folder into the zip and the installer, each written under
# a temporary name and renamed when complete (a copy taken meanwhile never sees half a
# package), then SHA256SUMS beside them the same way. The zip lists its files in byte order
# with no directory entries, Unix owners or extra time fields, its times read in UTC, so
# two builds of one commit give the same bytes.
# Variables: BUILD_DIR, PACKAGE_NAME, ZIP, INSTALLER, ZIP_PROGRAM, MAKENSIS, NSI.

cmake_minimum_required(VERSION 3.25)

set(ENV{TZ} UTC)
file(GLOB_RECURSE shipped RELATIVE ${BUILD_DIR} ${BUILD_DIR}/${PACKAGE_NAME}/*)
list(SORT shipped)
list(JOIN shipped "\n" listing)
file(WRITE ${BUILD_DIR}/windows/zip-files.txt "${listing}\n")
file(REMOVE ${ZIP}.part ${INSTALLER}.part ${BUILD_DIR}/SHA256SUMS.part)
execute_process(COMMAND ${ZIP_PROGRAM} -q -X -D -@ ${ZIP}.part
                INPUT_FILE ${BUILD_DIR}/windows/zip-files.txt
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zip failed making ${ZIP}")
endif()
# The installer script writes ${INSTALLER}.part (its OutFile).
execute_process(COMMAND ${MAKENSIS} -V2 ${NSI} WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE failed)
if(failed OR NOT EXISTS ${INSTALLER}.part)
  message(FATAL_ERROR "makensis failed making ${INSTALLER}")
endif()
file(RENAME ${ZIP}.part ${ZIP})
file(RENAME ${INSTALLER}.part ${INSTALLER})

set(sums "")
foreach(package ${ZIP} ${INSTALLER})
  file(SHA256 ${package} sum)
  get_filename_component(name ${package} NAME)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${BUILD_DIR}/SHA256SUMS.part "${sums}")
file(RENAME ${BUILD_DIR}/SHA256SUMS.part ${BUILD_DIR}/SHA256SUMS)
