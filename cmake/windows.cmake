# velmora.exe: the Win32 backend and services over the portable program.
# Statically linked, so that it needs no DLL beyond those of Windows itself.
enable_language(RC)

# Windows XP SP3 is the oldest system we run on.
add_compile_definitions(UNICODE _UNICODE WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600
                        WIN32_LEAN_AND_MEAN NOMINMAX)

velmora_sources(WIN32_SOURCES sys/win32)
file(GLOB VELMORA_RC CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/ui/*.rc")
add_executable(velmora WIN32 ${WIN32_SOURCES} ${VELMORA_RC})
target_link_libraries(velmora PRIVATE velmora_app velmora_sys
                      comdlg32 shell32 ole32 oleaut32 uuid gdi32 user32 advapi32 kernel32)
target_link_options(velmora PRIVATE -static -static-libgcc -static-libstdc++ -municode
                    -Wl,--major-subsystem-version,5 -Wl,--minor-subsystem-version,1
                    -Wl,--major-os-version,5 -Wl,--minor-os-version,1)
set_target_properties(velmora PROPERTIES OUTPUT_NAME velmora RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The resource script embeds the skin; rebuild it when any picture changes.
file(GLOB SKIN_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/ui/skin/*")
set_source_files_properties(${VELMORA_RC} PROPERTIES OBJECT_DEPENDS "${SKIN_FILES}")
