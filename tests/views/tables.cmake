# Sample and point tables, IP decay preview.
if(TARGET terev_views)
  terev_add_test(tst_tablemodels
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tablemodels.cpp
    LIBS terev_views)
  terev_add_test(tst_tablecw
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tablecw.cpp
    LIBS terev_views terev_testhelpers)
endif()
