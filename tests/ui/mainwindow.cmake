# Start-up, main window, the catalogue check and the runs of the whole program.
if(TARGET terev_ui)
  terev_add_test(tst_startup
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
    LIBS terev_ui RESOURCES)
  terev_add_test(tst_mainwindow
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindow.cpp ${CMAKE_CURRENT_LIST_DIR}/windowwatchdog.h
    LIBS terev_ui terev_testhelpers terev_plottesthelpers RESOURCES)
  target_include_directories(tst_mainwindow PRIVATE ${CMAKE_SOURCE_DIR}/tests/project)
endif()

# The Debian interpreter, which has the FTP server library.
find_program(TEREV_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TEREV_PYTHON3 python3)

# Every translatable text of the sources has a finished Russian translation
# in the catalogue.
if(TEREV_PYTHON3 AND TARGET Qt5::lupdate AND TARGET Qt5::lconvert)
  add_test(NAME catalogue_complete
    COMMAND ${TEREV_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check_translations.py
            $<TARGET_FILE:Qt5::lupdate> $<TARGET_FILE:Qt5::lconvert> ${CMAKE_SOURCE_DIR}/src
            ${CMAKE_SOURCE_DIR}/resources/translations ${CMAKE_CURRENT_BINARY_DIR}/catalogue-check)
  set_tests_properties(catalogue_complete PROPERTIES TIMEOUT 120)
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

# The user's road end to end, in English and in Russian; screenshots of every
# tab go to the build tree for review.
if(TARGET terev_ui AND XVFB_RUN)
  # Built like every test, but run only through the X server below.
  add_executable(tst_e2e ${CMAKE_CURRENT_LIST_DIR}/tst_e2e.cpp)
  target_link_libraries(tst_e2e PRIVATE terev_ui terev_testhelpers terev_plottesthelpers
    terev_import_fixtures terev_resources Qt5::Test)
  target_include_directories(tst_e2e PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  target_compile_definitions(tst_e2e PRIVATE TEREV_PYTHON3="${TEREV_PYTHON3}"
    TEREV_FTP_SERVER="${CMAKE_CURRENT_LIST_DIR}/ftpserver.py")
  set(_display 140)
  foreach(_lang en_US ru_RU)
    add_test(NAME tst_e2e_${_lang}
      COMMAND ${XVFB_RUN} -a -n ${_display} -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_e2e>)
    terev_xvfb_environment(tst_e2e_${_lang} _env)
    set_tests_properties(tst_e2e_${_lang} PROPERTIES
      ENVIRONMENT "${_env};LANG=${_lang}.UTF-8;LC_ALL=;TEREV_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots"
      TIMEOUT 300)
    math(EXPR _display "${_display} + 20")
  endforeach()
endif()

if(TEREV_SANITIZE)
  # Data sets live until the program ends by design (views and undo commands
  # keep pointers into them), so the leak checker is off here.
  foreach(_t tst_mainwindow tst_e2e_en_US tst_e2e_ru_RU terev_smoke)
    if(TEST ${_t})
      set_property(TEST ${_t} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endforeach()
endif()
