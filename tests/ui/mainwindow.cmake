# Start-up, main window, the catalogue check and the runs of the whole program.
if(TARGET terev_ui)
  terev_add_test(tst_startup
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_startup.cpp
    LIBS terev_ui RESOURCES)
endif()
