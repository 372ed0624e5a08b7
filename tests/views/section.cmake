# Section view: hull, grid and interpolation of the image; the view with its
# worker, lasso menu, points file and quick-curve dialog.
if(TARGET terev_views)
  terev_add_test(tst_sectionimage
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sectionimage.cpp
    LIBS terev_views)
endif()
if(TARGET terev_views)
  terev_add_test(tst_sectionview
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sectionview.cpp
    LIBS terev_views terev_testhelpers terev_plottesthelpers)
endif()
