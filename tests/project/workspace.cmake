# Project workspace: data road, undo commands, project file, electrode dialog.
if(TARGET terev_project)
  terev_add_test(tst_workspace
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_workspace.cpp
    LIBS terev_project terev_testhelpers)
  terev_add_test(tst_undo
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_undo.cpp
    LIBS terev_project)
  # The project file's bytes, encoded and decoded in memory.
  terev_add_test(tst_projectfile
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_projectfile.cpp
    LIBS terev_project)
  # Project save and load by the workspace.
  terev_add_test(tst_workspacefile
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_workspacefile.cpp
    LIBS terev_project)
  terev_add_test(tst_cableinfodialog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cableinfodialog.cpp
    LIBS terev_project RESOURCES)
  # The dialog's header carries its generated form class.
  target_include_directories(tst_cableinfodialog PRIVATE
    $<TARGET_PROPERTY:terev_project,BINARY_DIR>/terev_project_autogen/include)
  if(TEREV_SANITIZE)
    # Data sets live until the program ends by design (views and undo
    # commands keep pointers into them), so the leak checker is off here.
    foreach(_t tst_workspace tst_undo tst_workspacefile tst_cableinfodialog)
      set_property(TEST ${_t} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endforeach()
  endif()
endif()
