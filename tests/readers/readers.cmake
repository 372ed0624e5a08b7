# Decoding instrument files and sessions into data sets, without widgets.
if(TARGET terev_readers)
  terev_add_test(tst_readers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_readers.cpp
    LIBS terev_readers terev_import_fixtures)
  terev_add_test(tst_sessionimport
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sessionimport.cpp
    LIBS terev_readers)
endif()
