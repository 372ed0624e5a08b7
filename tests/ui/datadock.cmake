# Data dock and Help: data-set lists, property sheets, About dialog, update checker.
if(TARGET terev_ui)
  terev_add_test(tst_managermenu
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_managermenu.cpp
    LIBS terev_ui terev_testhelpers RESOURCES)
  terev_add_test(tst_propertybrowser
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_propertybrowser.cpp
    LIBS terev_propertybrowser)
  terev_add_test(tst_managersettings
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_managersettings.cpp
    LIBS terev_ui terev_testhelpers)
  # The small data sets of the workspace tests.
  target_include_directories(tst_managersettings PRIVATE ${CMAKE_SOURCE_DIR}/tests/project)

  # The update checker against a real FTP server on the loopback interface.
  find_program(TEREV_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(TEREV_PYTHON3 python3)
  terev_add_test(tst_update
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_update.cpp
    LIBS terev_ui)
  target_compile_definitions(tst_update PRIVATE
    TEREV_PYTHON3="${TEREV_PYTHON3}" FTP_SERVER_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/ftpserver.py")

  terev_add_test(tst_aboutterev
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_aboutterev.cpp
    LIBS terev_ui RESOURCES)
endif()
