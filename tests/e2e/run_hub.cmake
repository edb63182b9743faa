# Runs the hub once for CTest: a fresh data folder, the given arguments, and the exit code
# it must end with.  cmake -DHUB=... -DDATA=... -DEXPECT=0 -DARGS="--a;--b" -P run_hub.cmake
# EMULATOR, when set, runs the hub of a cross build (qemu for arm64).
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(COMMAND ${EMULATOR} "${HUB}" --data-dir "${DATA}" ${ARGS} RESULT_VARIABLE code)
if(NOT "${code}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "hub exited with ${code}, expected ${EXPECT}")
endif()
