message(STATUS "no scripts yet")
