# View base: the lasso machine, zoom, the switches, the wiring by signature,
# a lasso on a shown plot; the icons the views and the main window name.
if(TARGET terev_views AND TARGET terev_plottesthelpers)
  terev_add_test(tst_viewbase
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_viewbase.cpp
    LIBS terev_views terev_testhelpers terev_plottesthelpers RESOURCES)
endif()
