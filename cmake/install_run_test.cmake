# Installs the build BUILD into a fresh prefix, runs the installed zuboclock from another folder on a
# fresh home, and checks that it made the user's device from the installed template and drew the same
# first frame as the program of the build tree.
set(work ${BUILD}/install-test)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/elsewhere ${work}/home ${work}/build-home ${work}/runtime)
# The copies meet in a runtime folder of the test's own, never in the caller's.
file(CHMOD ${work}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
# A skin that only the installed template holds.
set(skins "My Documents/ZuboClock/skins")
file(WRITE "${work}/prefix/share/zuboclock/device-template/${skins}/Installed only/Main.bmp" "")

function(run_clock program home shot)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME HOME=${home}
                          XDG_RUNTIME_DIR=${work}/runtime TMPDIR=${work}/runtime
                          ${program} --headless --mute --time 10:10:30 --screenshot ${shot}
                  WORKING_DIRECTORY ${work}/elsewhere RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} ended with ${status}: ${errors}")
  endif()
endfunction()
run_clock(${work}/prefix/bin/zuboclock ${work}/home installed.png)
run_clock(${BUILD}/zuboclock ${work}/build-home built.png)

set(device "${work}/home/.local/share/zuboclock/device")
foreach(file "${skins}/Installed only/Main.bmp" "${skins}/Classic/Sprites.bmp" "My Documents/ZuboClock/ZuboClock.exe")
  if(NOT EXISTS "${device}/${file}")
    message(FATAL_ERROR "the installed copy's device lacks ${file}")
  endif()
endforeach()
if(EXISTS "${work}/build-home/.local/share/zuboclock/device/${skins}/Installed only")
  message(FATAL_ERROR "the build tree's program used the installed template")
endif()
file(SHA256 ${work}/elsewhere/installed.png installed)
file(SHA256 ${work}/elsewhere/built.png built)
if(NOT installed STREQUAL built)
  message(FATAL_ERROR "the installed copy drew another first frame than the build tree's program")
endif()
foreach(file bin/zuboclock-skin share/applications/zuboclock.desktop share/icons/hicolor/64x64/apps/zuboclock.png
             share/icons/hicolor/scalable/apps/zuboclock.svg share/doc/zuboclock/README.md
             share/doc/zuboclock/copyright share/man/man1/zuboclock.1.gz share/man/man1/zuboclock-skin.1.gz
             share/bash-completion/completions/zuboclock share/bash-completion/completions/zuboclock-skin)
  if(NOT EXISTS ${work}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
