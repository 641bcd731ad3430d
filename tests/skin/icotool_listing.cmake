# icotool, which does not share our writer's code, must read the icon and the
# cursor as we mean them. Run as: cmake -DICOTOOL=... -DSKIN=... -P
execute_process(COMMAND ${ICOTOOL} -l ${SKIN}/velmora.ico ${SKIN}/hand.cur
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
set(expected
"--icon --index=1 --width=16 --height=16 --bit-depth=8 --palette-size=256
--icon --index=2 --width=32 --height=32 --bit-depth=8 --palette-size=256
--icon --index=3 --width=48 --height=48 --bit-depth=24 --palette-size=0
--cursor --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2 --hotspot-x=6 --hotspot-y=0
")
if(NOT status EQUAL 0 OR NOT listing STREQUAL expected)
    message(FATAL_ERROR "icotool reads:\n${listing}\nexpected:\n${expected}")
endif()
