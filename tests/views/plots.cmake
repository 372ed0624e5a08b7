# Sounding curves and profile diagrams: what they keep of the samples, the
# levels, the lasso; the views driven through the workspace.
if(TARGET terev_views)
  terev_add_test(tst_plotmodel
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_plotmodel.cpp
    LIBS terev_views)
endif()
if(TARGET terev_views AND TARGET terev_plottesthelpers)
  terev_add_test(tst_plotviews
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_plotviews.cpp
    LIBS terev_views terev_plottesthelpers)
endif()
if(TARGET terev_views AND TARGET terev_project AND TARGET terev_plottesthelpers)
  terev_add_test(tst_plotsworkspace
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_plotsworkspace.cpp
    LIBS terev_views terev_project terev_testhelpers terev_plottesthelpers)
  if(TEREV_SANITIZE)
    # Data sets live until the program ends by design (views and undo
    # commands keep pointers into them).
    set_property(TEST tst_plotsworkspace APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
