# Paths that are no regular files, huge or damaged files: refused at once.
if(TARGET terev_import)
  terev_add_test(tst_hostilefiles
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_hostilefiles.cpp
    LIBS terev_import terev_import_fixtures terev_testhelpers)
endif()
