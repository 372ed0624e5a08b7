# Start-up, main window, the catalogue check and the runs of the whole program.
if(TARGET terev_ui)
  terev_add_test(tst_startup
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
    LIBS terev_ui RESOURCES)
endif()

# The whole program under a bare X server (xvfb-run); the tests get a home of
# their own like every other test, and the X platform instead of offscreen.
find_package(X11)
find_program(XVFB_RUN xvfb-run)
function(terev_xvfb_environment name out)
  set(_home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${_home}/.config ${_home}/runtime)
  file(CHMOD ${_home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(${out} "QT_QPA_PLATFORM=xcb;QT_QPA_PLATFORMTHEME=;HOME=${_home};XDG_CONFIG_HOME=${_home}/.config;XDG_RUNTIME_DIR=${_home}/runtime" PARENT_SCOPE)
endfunction()

if(TARGET terev AND X11_FOUND AND XVFB_RUN)
  add_executable(closewindow ${CMAKE_CURRENT_LIST_DIR}/closewindow.cpp)
  target_link_libraries(closewindow PRIVATE X11::X11)
  add_test(NAME terev_smoke
    COMMAND ${XVFB_RUN} -a -n 120 bash ${CMAKE_CURRENT_LIST_DIR}/smoke.sh
            $<TARGET_FILE:terev> $<TARGET_FILE:closewindow>)
  terev_xvfb_environment(terev_smoke _env)
  set_tests_properties(terev_smoke PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 120)
endif()
