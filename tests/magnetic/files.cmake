set(MRD_MAGNETIC_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TrackReplyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackReadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadTestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadMethodTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AutoTestLogTest.cpp
)
