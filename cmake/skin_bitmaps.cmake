# The skin's pictures reach the screen as bitmaps GDI draws straight from the
# executable, with nothing to decode at run time: tools/skin/skin_dib turns
# each GIF of ui/skin/ into one while the program is built. skin_dib runs on
# the build machine, so it is compiled by the build machine's own compiler,
# whatever toolchain builds the program, and so is the giflib it reads the
# GIFs with: the decoders' own, from Debian's source. Sets SKIN_BITMAPS_RC.
find_program(VELMORA_HOST_CXX NAMES c++ g++ REQUIRED)
find_program(VELMORA_HOST_CC NAMES cc gcc REQUIRED)

set(host_gif_build ${CMAKE_BINARY_DIR}/host/giflib)
set(host_gif_lib ${host_gif_build}/libgif.a)
ExternalProject_Add(host_gif_build
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/giflib
    BINARY_DIR ${host_gif_build}
    CMAKE_ARGS -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=${VELMORA_HOST_CC}
               -DGIFLIB_SOURCE_DIR=${VELMORA_DECODER_SOURCES}/giflib
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_gif_build} --target gif
    BUILD_BYPRODUCTS ${host_gif_lib}
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON)

set(skin_dib ${CMAKE_BINARY_DIR}/host/skin_dib)
set(skin_dib_sources ${CMAKE_SOURCE_DIR}/tools/skin/skin_dib.cpp ${CMAKE_SOURCE_DIR}/tools/skin/dib.cpp)
add_custom_command(
    OUTPUT ${skin_dib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${VELMORA_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -Werror
            -isystem ${VELMORA_DECODER_SOURCES}/giflib ${skin_dib_sources} ${host_gif_lib} -o ${skin_dib}
    DEPENDS ${skin_dib_sources} ${CMAKE_SOURCE_DIR}/tools/skin/dib.h host_gif_build ${host_gif_lib}
    COMMENT "Building skin_dib for the build machine"
    VERBATIM)

file(GLOB skin_gifs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/ui/skin/*.gif")
set(skin_out ${CMAKE_BINARY_DIR}/skin)
set(SKIN_BITMAPS_RC ${skin_out}/skin_pictures.rc)
set(skin_dibs)
foreach(gif IN LISTS skin_gifs)
    get_filename_component(stem ${gif} NAME_WE)
    list(APPEND skin_dibs ${skin_out}/${stem}.dib)
endforeach()
add_custom_command(
    OUTPUT ${SKIN_BITMAPS_RC} ${skin_dibs}
    COMMAND ${skin_dib} ${skin_out} ${skin_gifs}
    DEPENDS ${skin_dib} ${skin_gifs}
    COMMENT "Turning the skin's pictures into bitmaps"
    VERBATIM)
set_source_files_properties(${SKIN_BITMAPS_RC} PROPERTIES GENERATED TRUE OBJECT_DEPENDS "${skin_dibs}")
