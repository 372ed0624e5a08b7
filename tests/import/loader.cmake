# Import dialog, session export, ERT helper dialog.
if(TARGET terev_import)
  terev_add_test(tst_erthelperdialog
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_erthelperdialog.cpp
    LIBS terev_import terev_testhelpers)
  terev_add_test(tst_dataloader
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dataloader.cpp
    LIBS terev_import terev_import_fixtures terev_testhelpers)
  terev_add_test(tst_sessionexport
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sessionexport.cpp
    LIBS terev_import terev_testhelpers)
  # The sessions and ERTLab texts of the writers' tests.
  target_include_directories(tst_sessionexport PRIVATE ${CMAKE_SOURCE_DIR}/tests/export)
endif()
