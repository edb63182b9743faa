# Installs the build into a fresh prefix and plays a script with the installed hub, run from
# an empty working folder, so nothing is found through the working directory.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -DSCRIPT=<script> -P installed_hub.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/cwd" "${WORK}/data")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${code}")
endif()
foreach(installed bin/hub bin/config/deployment.json bin/assets/LocalSite/index.html bin/assets/music/morning_walk.mp3)
  if(NOT EXISTS "${WORK}/prefix/${installed}")
    message(FATAL_ERROR "the install holds no ${installed}")
  endif()
endforeach()
execute_process(COMMAND "${WORK}/prefix/bin/hub" --headless --seed 1 --data-dir "${WORK}/data" --script "${SCRIPT}"
                WORKING_DIRECTORY "${WORK}/cwd" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed hub exited with ${code}")
endif()
string(FIND "${err}" "App files: ${WORK}/prefix/bin/assets" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed hub did not take its files from ${WORK}/prefix/bin/assets")
endif()
