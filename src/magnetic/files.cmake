# Magnetic tracks and the continuous read test.
set(MRD_MAGNETIC_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MagneticPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackReply.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClearReaderData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AutoTestLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadTestRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadMethod.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MRD617SetReadType.cpp
)
