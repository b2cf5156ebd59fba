# The web build's own pieces (emcmake): the FM chip's cores from AdPlug's source and zlib from
# its source, both as Debian ships them, unpacked by cmake/web-build.sh into the build folder.
enable_language(C)
# C++ exceptions are the game's way of ending a run; Emscripten catches them only when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(ZV_ADPLUG_SOURCE "" CACHE PATH "AdPlug's unpacked source (Debian's adplug source package)")
set(ZV_ZLIB_SOURCE "" CACHE PATH "zlib's unpacked source (Debian's zlib source package)")
set(ZV_WEB_FONT "" CACHE FILEPATH "the unpacked 8x16 console font the page draws with")
foreach(source ZV_ADPLUG_SOURCE ZV_ZLIB_SOURCE ZV_WEB_FONT)
  if(NOT EXISTS "${${source}}")
    message(FATAL_ERROR "${source} is not set: build the web page with `make web`")
  endif()
endforeach()

# The code includes <adplug/nemuopl.h> as on the desktop: the headers it needs, in that layout.
set(adplug_include ${CMAKE_BINARY_DIR}/adplug-include)
file(MAKE_DIRECTORY ${adplug_include}/adplug)
foreach(header opl.h nemuopl.h nukedopl.h wemuopl.h woodyopl.h)
  configure_file(${ZV_ADPLUG_SOURCE}/src/${header} ${adplug_include}/adplug/${header} COPYONLY)
endforeach()
add_library(zv_adplug_cores STATIC
  ${ZV_ADPLUG_SOURCE}/src/nemuopl.cpp
  ${ZV_ADPLUG_SOURCE}/src/nukedopl.c
  ${ZV_ADPLUG_SOURCE}/src/woodyopl.cpp)
# SYSTEM: AdPlug's own headers are not ours to keep free of warnings.
target_include_directories(zv_adplug_cores SYSTEM PUBLIC ${adplug_include})
target_include_directories(zv_adplug_cores PRIVATE ${ZV_ADPLUG_SOURCE}/src)
target_compile_options(zv_adplug_cores PRIVATE -w)

file(GLOB zlib_sources ${ZV_ZLIB_SOURCE}/*.c)
add_library(zv_zlib STATIC ${zlib_sources})
target_include_directories(zv_zlib PUBLIC ${ZV_ZLIB_SOURCE})
target_compile_options(zv_zlib PRIVATE -w)
# zlib's own configure says so: without it gzlib.c calls lseek with a 32-bit offset, and the
# linker turns that mismatched call into one that traps.
target_compile_definitions(zv_zlib PRIVATE Z_HAVE_UNISTD_H)
add_library(ZLIB::ZLIB ALIAS zv_zlib)
