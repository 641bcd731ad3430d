# The picture decoders: libjpeg-turbo, libpng, libwebp and giflib, and
# LittleCMS for their colour profiles, from Debian's own source packages, which `make deps` fetches into build/sources,
# built as static libraries in every build folder with that build's compiler.
# Each is configured and built once per folder with its own build system (only
# its library: no tools, tests, docs or shared libraries), so that its SIMD
# code and configuration are as upstream tests them; giflib has only a
# Makefile, so cmake/giflib lists its library's files, and LittleCMS's
# autotools build makes tools and a shared library too, so cmake/lcms2 lists
# its own. zlib is Debian's:
# zlib1g-dev natively, libz-mingw-w64-dev for Windows. Nothing is downloaded
# here.
include(ExternalProject)

set(VELMORA_DECODER_SOURCES ${CMAKE_SOURCE_DIR}/build/sources
    CACHE PATH "Where make deps unpacks the decoders' Debian source packages")
foreach(package libjpeg-turbo libpng1.6 libwebp giflib lcms2)
    if(NOT EXISTS ${VELMORA_DECODER_SOURCES}/${package}/.velmora-fetched)
        message(FATAL_ERROR "${VELMORA_DECODER_SOURCES}/${package} is missing: run make deps "
                            "(scripts/install-deps.sh fetches it with apt-get source)")
    endif()
endforeach()

file(READ ${VELMORA_DECODER_SOURCES}/libjpeg-turbo/.velmora-fetched VELMORA_JPEG_VERSION)
string(STRIP "${VELMORA_JPEG_VERSION}" VELMORA_JPEG_VERSION)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # The static zlib: the folder also holds libz.dll.a, which would need zlib1.dll.
    set(VELMORA_ZLIB_INCLUDE ${CMAKE_FIND_ROOT_PATH}/include)
    set(VELMORA_ZLIB_LIBRARY ${CMAKE_FIND_ROOT_PATH}/lib/libz.a)
else()
    find_package(ZLIB REQUIRED)
    set(VELMORA_ZLIB_INCLUDE ${ZLIB_INCLUDE_DIRS})
    set(VELMORA_ZLIB_LIBRARY ${ZLIB_LIBRARIES})
endif()

# velmora_decoder_libraries(<prefix> C_COMPILER <cc> C_FLAGS <flags> [OPTIMISATION <flag>] [NO_SIMD])
# Defines the imported static libraries <prefix>_jpeg, <prefix>_png (with
# zlib), <prefix>_webp, <prefix>_gif and <prefix>_lcms2, and the list <prefix>_LIBRARY_FILES
# of their files in link order. They are built at -O2 unless told otherwise
# (libjpeg-turbo makes that -O3). The build's toolchain file, if any, applies.
function(velmora_decoder_libraries prefix)
    cmake_parse_arguments(LIB "NO_SIMD" "C_COMPILER;C_FLAGS;OPTIMISATION" "" ${ARGN})
    if(NOT LIB_OPTIMISATION)
        set(LIB_OPTIMISATION -O2)
    endif()
    set(root ${CMAKE_BINARY_DIR}/decoders/${prefix})
    set(simd ON)
    if(LIB_NO_SIMD)
        set(simd OFF)
    endif()
    set(common_args
        -G ${CMAKE_GENERATOR}
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_C_COMPILER=${LIB_C_COMPILER}
        "-DCMAKE_C_FLAGS=${LIB_C_FLAGS}"
        "-DCMAKE_C_FLAGS_RELEASE=${LIB_OPTIMISATION} -DNDEBUG"
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON
        # Never installed; a path of this machine, where a Windows build's default is C:.
        -DCMAKE_INSTALL_PREFIX=${root}/unused)
    if(CMAKE_TOOLCHAIN_FILE)
        list(APPEND common_args -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
    endif()

    # Built by target, not installed: the headers are read where they are.
    set(jpeg_build ${root}/libjpeg-turbo)
    set(jpeg_lib ${jpeg_build}/libjpeg.a)
    ExternalProject_Add(${prefix}_jpeg_build
        SOURCE_DIR ${VELMORA_DECODER_SOURCES}/libjpeg-turbo
        BINARY_DIR ${jpeg_build}
        CMAKE_ARGS ${common_args} -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
                   -DWITH_SIMD=${simd} -DREQUIRE_SIMD=${simd} -DWITH_ARITH_ENC=OFF
                   # Its build string, the date by default, is in the library's messages.
                   "-DBUILD=${VELMORA_JPEG_VERSION}"
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${jpeg_build} --target jpeg-static
        BUILD_BYPRODUCTS ${jpeg_lib}
        INSTALL_COMMAND ""
        EXCLUDE_FROM_ALL ON)

    set(png_build ${root}/libpng)
    set(png_lib ${png_build}/libpng16.a)
    ExternalProject_Add(${prefix}_png_build
        SOURCE_DIR ${VELMORA_DECODER_SOURCES}/libpng1.6
        BINARY_DIR ${png_build}
        CMAKE_ARGS ${common_args} -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
                   -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=${simd}
                   -DZLIB_INCLUDE_DIR=${VELMORA_ZLIB_INCLUDE} -DZLIB_LIBRARY=${VELMORA_ZLIB_LIBRARY}
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${png_build} --target png_static
        BUILD_BYPRODUCTS ${png_lib}
        INSTALL_COMMAND ""
        EXCLUDE_FROM_ALL ON)

    # The decoding library alone, without threads: it runs on the caller's
    # thread, and Windows' thread functions would join the imports.
    set(webp_build ${root}/libwebp)
    set(webp_lib ${webp_build}/libwebpdecoder.a)
    ExternalProject_Add(${prefix}_webp_build
        SOURCE_DIR ${VELMORA_DECODER_SOURCES}/libwebp
        BINARY_DIR ${webp_build}
        CMAKE_ARGS ${common_args} -DBUILD_SHARED_LIBS=OFF -DWEBP_ENABLE_SIMD=${simd}
                   -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF
                   -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF
                   -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
                   -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${webp_build} --target webpdecoder
        BUILD_BYPRODUCTS ${webp_lib}
        INSTALL_COMMAND ""
        EXCLUDE_FROM_ALL ON)

    # giflib and lcms2 bring no CMake build of their own: ours, in
    # cmake/<name>, builds their library from the sources make deps fetched.
    # Each entry: the name here, its folder (and package), its target.
    foreach(own "gif:giflib:gif" "lcms2:lcms2:lcms2")
        string(REPLACE ":" ";" own "${own}")
        list(GET own 0 name)
        list(GET own 1 folder)
        list(GET own 2 target)
        string(TOUPPER "${folder}" source_var)
        set(${name}_build ${root}/${folder})
        set(${name}_lib ${${name}_build}/lib${target}.a)
        ExternalProject_Add(${prefix}_${name}_build
            SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/${folder}
            BINARY_DIR ${${name}_build}
            CMAKE_ARGS ${common_args} -D${source_var}_SOURCE_DIR=${VELMORA_DECODER_SOURCES}/${folder}
            BUILD_COMMAND ${CMAKE_COMMAND} --build ${${name}_build} --target ${target}
            BUILD_BYPRODUCTS ${${name}_lib}
            INSTALL_COMMAND ""
            EXCLUDE_FROM_ALL ON)
    endforeach()

    # Imported targets need their include folders to exist when CMake generates.
    file(MAKE_DIRECTORY ${jpeg_build} ${png_build})
    foreach(name jpeg png webp gif lcms2)
        add_library(${prefix}_${name} STATIC IMPORTED GLOBAL)
        set_target_properties(${prefix}_${name} PROPERTIES IMPORTED_LOCATION ${${name}_lib})
        add_dependencies(${prefix}_${name} ${prefix}_${name}_build)
    endforeach()
    set_target_properties(${prefix}_jpeg PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        "${VELMORA_DECODER_SOURCES}/libjpeg-turbo;${jpeg_build}")
    set_target_properties(${prefix}_png PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_DECODER_SOURCES}/libpng1.6;${png_build}"
        INTERFACE_LINK_LIBRARIES "${VELMORA_ZLIB_LIBRARY}")
    set_target_properties(${prefix}_webp PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        "${VELMORA_DECODER_SOURCES}/libwebp/src")
    # Its private header too, for the LZW decoder's state.
    set_target_properties(${prefix}_gif PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        "${VELMORA_DECODER_SOURCES}/giflib")
    set_target_properties(${prefix}_lcms2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
        "${VELMORA_DECODER_SOURCES}/lcms2/include")
    if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
        # Its pthread calls are in glibc itself.
        set_target_properties(${prefix}_lcms2 PROPERTIES INTERFACE_LINK_LIBRARIES m)
    endif()
    set(${prefix}_LIBRARY_FILES ${jpeg_lib} ${png_lib} ${webp_lib} ${gif_lib} ${lcms2_lib}
        ${VELMORA_ZLIB_LIBRARY} PARENT_SCOPE)
endfunction()

# The set every build of the program links: built as the build's own code is,
# under the sanitizers too in the sanitize preset, and in the Windows builds
# with the same care for reproducible bytes.
# NOTE: libwebp 1.2.4's inverse transforms overflow signed integers on
# corrupt data (upstream later made that arithmetic unsigned): harmless where
# it runs, and so left out of the sanitizers' checks of these libraries.
set(VELMORA_DECODER_SANITIZE "-fsanitize=address,undefined -fno-sanitize=signed-integer-overflow -fno-sanitize-recover=all")
set(decoder_flags "-ffunction-sections -fdata-sections")
if(VELMORA_SANITIZE)
    string(APPEND decoder_flags " ${VELMORA_DECODER_SANITIZE} -fno-omit-frame-pointer")
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    string(APPEND decoder_flags " -ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/="
                                " -ffile-prefix-map=${VELMORA_DECODER_SOURCES}/=")
endif()
velmora_decoder_libraries(velmora C_COMPILER ${CMAKE_C_COMPILER} C_FLAGS "${decoder_flags}")
