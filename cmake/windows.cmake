# velmora.exe: the Win32 backend and services over the portable program.
# Statically linked, so that it needs no DLL beyond those of Windows itself.
enable_language(RC)

# Windows XP SP3 is the oldest system we run on.
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
# Sections per function and datum, so that the linker can leave out the unused.
add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)

# The same sources give the same bytes wherever and whenever they are built:
# no folder of this machine reaches the program (__FILE__, debug paths), and
# the linker writes no time stamp (nor, with it, a checksum of that time).
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>")
add_link_options(-Wl,--no-insert-timestamp)

add_compile_definitions(UNICODE _UNICODE WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600
                        WIN32_LEAN_AND_MEAN NOMINMAX)

# The Win32 backend and services, so that test drivers can run on them too.
velmora_layer(velmora_win32 sys/win32 velmora_forms velmora_services)
target_link_libraries(velmora_win32 PUBLIC
                      comdlg32 shell32 ole32 oleaut32 uuid gdi32 user32 advapi32 kernel32)

# A static GUI program that starts on Windows XP SP3.
function(velmora_windows_program target)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -municode
                        -Wl,--major-subsystem-version,5 -Wl,--minor-subsystem-version,1
                        -Wl,--major-os-version,5 -Wl,--minor-os-version,1
                        # Sections at page boundaries in the file too: Wine then maps
                        # them from the file as Windows does, where sections packed at
                        # 512 bytes are read whole into fresh memory at every start.
                        -Wl,--file-alignment,0x1000
                        # Release programs carry no symbols and drop what nothing calls.
                        $<$<CONFIG:Release>:-s -Wl,--gc-sections>)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# The version resource takes its numbers from the project's version; the test
# programs that embed the same resources find the header too.
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora_version.h.in
               ${CMAKE_BINARY_DIR}/generated/velmora_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)

file(GLOB VELMORA_RC CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/ui/*.rc")
include(${CMAKE_CURRENT_LIST_DIR}/skin_bitmaps.cmake)
list(APPEND VELMORA_RC ${SKIN_BITMAPS_RC})
add_executable(velmora WIN32 ${CMAKE_SOURCE_DIR}/program/winmain.cpp ${VELMORA_RC})
target_link_libraries(velmora PRIVATE velmora_ui velmora_win32)
velmora_windows_program(velmora)
# The resource script embeds the skin; rebuild it when any picture changes.
file(GLOB SKIN_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/ui/skin/*")
set_source_files_properties(${VELMORA_RC} PROPERTIES OBJECT_DEPENDS "${SKIN_FILES}")

# Programs that only the end-to-end tests run.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/driver/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/e2e/driver ${CMAKE_BINARY_DIR}/e2e-driver)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/probe/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/e2e/probe ${CMAKE_BINARY_DIR}/e2e-probe)
endif()

# The bare window that `make bench` measures the program's start-up against.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/bench/bare ${CMAKE_BINARY_DIR}/bench-bare)
# The floors it measures each command against.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/bench/floors ${CMAKE_BINARY_DIR}/bench-floors)
# The start-up breakdown's programs, time-stamped builds for the benchmark only.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/bench/stages ${CMAKE_BINARY_DIR}/bench-stages)
# The system's GIF writer, which the quality bench compares ours with.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/bench/gdiplus_gif ${CMAKE_BINARY_DIR}/bench-gdiplus-gif)
