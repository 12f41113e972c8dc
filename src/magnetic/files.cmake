# Magnetic tracks and the continuous read test.
set(MRD_MAGNETIC_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MagneticPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackReply.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClearReaderData.cpp
)
